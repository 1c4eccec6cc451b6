#pragma once

#include <QtCore/QHash>
#include <QtWidgets/QAccessibleWidget>

class CalendarDayCells;

// What screen readers see of a painted row or grid of days: a list whose
// children are its day cells, each a button named by its day and pressed as
// a click presses it. Children stand for a cell's position, so they stay
// right as the days scroll or the month turns.
class CalendarDayCellsAccessible : public QAccessibleWidget {
public:
    CalendarDayCellsAccessible(QWidget* widget, CalendarDayCells* cells);
    ~CalendarDayCellsAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Makes every widget that is a CalendarDayCells answer with this
    // interface; once is enough.
    static void install();

private:
    CalendarDayCells* cells_;
    // Made on first request and kept for the life of the widget.
    mutable QHash<int, QAccessible::Id> children_;
};
