#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>

// A painted row or grid of day cells, as screen readers are told of it: the
// cells there are now, each with its label and place, whether it holds the
// selected day, and a press that does what a click on it does.
class CalendarDayCells {
public:
    virtual ~CalendarDayCells() = default;

    virtual int dayCellCount() const = 0;
    virtual QString dayCellLabel(int index) const = 0;
    // In the widget's coordinates.
    virtual QRectF dayCellArea(int index) const = 0;
    virtual bool dayCellSelected(int index) const = 0;
    virtual void pressDayCell(int index) = 0;
};
