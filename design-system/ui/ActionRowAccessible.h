#pragma once

#include "design-system/ui/PaintedPartAccessible.h"

class QAbstractItemView;
class QModelIndex;

// One row of a list whose rows carry named actions, as a screen reader
// sees it: an item read by the row's accessible text (its shown text when
// it has none) and description, checked as the row is, selected with the
// list's selection, offering the row's actions. It stands for the
// `row`-th row and is invalid while there are fewer.
class ActionRowAccessible : public PaintedPartAccessible, public QAccessibleActionInterface {
public:
    ActionRowAccessible(QAbstractItemView* view, int row);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAbstractItemView* view() const;
    QModelIndex index() const;

    int row_;
};
