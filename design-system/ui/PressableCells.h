#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QAccessible>

#include <optional>

// A painted widget that holds a list of cells a click presses (days of a
// calendar strip, places of a map), as screen readers are told of it: the
// cells there are now, each with its label and place, the cell the
// keyboard is on, and a press that does what a click on it does. Cells
// that stand for a choice say whether they hold it; cells the keyboard can
// be moved to take the focus.
class PressableCells {
public:
    virtual ~PressableCells() = default;

    // What the widget itself is to a screen reader.
    virtual QAccessible::Role cellsRole() const { return QAccessible::List; }
    virtual int cellCount() const = 0;
    virtual QString cellLabel(int index) const = 0;
    // In the widget's coordinates; a later cell lies over an earlier one.
    virtual QRectF cellArea(int index) const = 0;
    // Where the cell takes a click: its area unless its shape says less.
    virtual bool cellContains(int index, QPointF point) const { return cellArea(index).contains(point); }
    virtual void pressCell(int index) = 0;
    // Whether the cell holds the widget's choice; none where cells are not
    // chosen.
    virtual std::optional<bool> cellSelected(int) const { return std::nullopt; }
    // Shown as focused while the widget has the focus; none for no cell.
    // Where cells are chosen, the keyboard is on the chosen one.
    virtual std::optional<int> keyboardCell() const
    {
        for (int i = 0; i < cellCount(); ++i)
            if (cellSelected(i).value_or(false))
                return i;
        return std::nullopt;
    }
    virtual bool cellsTakeFocus() const { return false; }
    // Moves the keyboard onto the cell, where cells take the focus.
    virtual void focusCell(int) {}
};
