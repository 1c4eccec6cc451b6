#pragma once

#include "design-system/ui/AccessibleChildren.h"

#include <QtWidgets/QAccessibleWidget>

class QAbstractItemView;

// A list whose rows carry named actions (AccessibleActions::setRows), as a
// screen reader sees it: a list whose children are its rows. Children
// stand for a row's position, so they stay right as rows come and go.
class ActionRowsAccessible : public QAccessibleWidget {
public:
    explicit ActionRowsAccessible(QAbstractItemView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QAbstractItemView* view() const;

    // By row, for the life of the list.
    AccessibleChildren children_;
};
