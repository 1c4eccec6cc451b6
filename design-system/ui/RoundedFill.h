#pragma once

#include "design-system/DynamicColor.h"

#include <QtWidgets/QWidget>

#include <optional>

// A plain container that paints a rounded fill behind its children, in a
// colour token resolved when painted (so it follows the appearance); a
// radius of 0 makes a capsule; no colour leaves it clear. An outline, when
// set, is drawn one pixel wide inside the edge.
class RoundedFill : public QWidget {
public:
    RoundedFill(std::optional<DynamicColor> color, double radius, QWidget* parent = nullptr);

    void setOutline(DynamicColor outline);
    // Rounds only the top corners, for a panel that runs on below.
    void setSquareBottom(bool square);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<DynamicColor> color_;
    std::optional<DynamicColor> outline_;
    double radius_;
    bool squareBottom_ = false;
};
