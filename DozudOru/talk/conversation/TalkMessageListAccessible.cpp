/*
 * Presents the conversation list to Qt's accessibility layer as a list whose children are created
 * when they are first asked for. Lookups by point and by focus go through the view's own geometry
 * and current index, then through child, so they yield the same cached object as a lookup by
 * position.
 */
#include "DozudOru/talk/conversation/TalkMessageListAccessible.h"

#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkMessageRowAccessible.h"

TalkMessageListAccessible::TalkMessageListAccessible(TalkMessageListView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
}

TalkMessageListView* TalkMessageListAccessible::view() const
{
    return static_cast<TalkMessageListView*>(widget());
}

int TalkMessageListAccessible::childCount() const
{
    return view()->rows().rowCount();
}

QAccessibleInterface* TalkMessageListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The factory runs only when no child is held for this position yet, so repeated queries get
    // the same interface back.
    return children_.get(index, [&] { return new TalkMessageRowAccessible(view(), index); });
}

int TalkMessageListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // A held child can outlive its row: with 5 rows left, a child kept for position 7 answers -1.
    const std::optional<int> row = children_.keyOf(child);
    return row && *row < childCount() ? *row : -1;
}

QAccessibleInterface* TalkMessageListAccessible::childAt(int x, int y) const
{
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* TalkMessageListAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

void TalkMessageListAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* view = qobject_cast<TalkMessageListView*>(object))
                return new TalkMessageListAccessible(view);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}
