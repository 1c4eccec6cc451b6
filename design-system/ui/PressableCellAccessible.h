#pragma once

#include "design-system/ui/PaintedPartAccessible.h"

class PressableCells;

// One cell of a painted widget's list, as a screen reader sees it: a
// button with the cell's label, selected while it holds the widget's
// choice, pressed by the press action and, where cells take the focus,
// focused by the set-focus action. It stands for the `index`-th cell and is
// invalid while there are fewer.
class PressableCellAccessible : public PaintedPartAccessible, public QAccessibleActionInterface {
public:
    PressableCellAccessible(QWidget* widget, PressableCells* cells, int index);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PressableCells* cells_;
    int index_;
};
