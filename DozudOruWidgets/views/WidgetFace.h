#pragma once

#include "DozudOruWidgets/views/WidgetFamily.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// The face of one desktop widget in one size: a rounded tile in its
// background colour, with the padding every widget keeps.
class WidgetFace : public QWidget {
    Q_OBJECT
public:
    WidgetFace(WidgetFamily family, const QColor& background, QWidget* parent = nullptr);

    WidgetFamily family() const { return family_; }
    // The corner radius of the tile.
    static constexpr int radius = 22;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WidgetFamily family_;
    QColor background_;
};
