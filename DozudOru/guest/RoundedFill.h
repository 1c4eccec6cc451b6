#pragma once

#include "design-system/DynamicColor.h"

#include <QtWidgets/QWidget>

// A plain container that paints a rounded fill behind its children, in a
// colour token resolved when painted (so it follows the appearance); a
// radius of 0 makes a capsule. The guest sheets' badge and blocks.
class RoundedFill : public QWidget {
public:
    RoundedFill(DynamicColor color, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DynamicColor color_;
    double radius_;
};
