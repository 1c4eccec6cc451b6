#pragma once

#include "design-system/ui/AccessibleChildren.h"

#include <QtWidgets/QAccessibleWidget>

class TalkMessageListView;

// What screen readers see of the conversation's list: a list whose
// children are its rows, each read by its text; the row of a voice message
// holds the controls its bubble paints. Children stand for a row's
// position, so they stay right as messages come and go.
class TalkMessageListAccessible : public QAccessibleWidget {
public:
    explicit TalkMessageListAccessible(TalkMessageListView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Makes every conversation list answer with this interface; once is
    // enough.
    static void install();

private:
    TalkMessageListView* view() const;

    // By row, for the life of the list.
    AccessibleChildren children_;
};
