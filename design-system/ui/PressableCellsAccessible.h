#pragma once

#include "design-system/ui/AccessibleChildren.h"

#include <QtWidgets/QAccessibleWidget>

class PressableCells;

// What screen readers see of a painted widget that holds pressable cells:
// the widget, in the role it gives, whose children are its cells. Children
// stand for a cell's position, so they stay right as the cells change.
class PressableCellsAccessible : public QAccessibleWidget {
public:
    PressableCellsAccessible(QWidget* widget, PressableCells* cells);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Makes every widget that is PressableCells answer with this
    // interface; once is enough.
    static void install();

private:
    PressableCells* cells_;
    // By position, for the life of the widget.
    AccessibleChildren children_;
};
