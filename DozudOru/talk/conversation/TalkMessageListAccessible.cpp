#include "DozudOru/talk/conversation/TalkMessageListAccessible.h"

#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkMessageRowAccessible.h"

TalkMessageListAccessible::TalkMessageListAccessible(TalkMessageListView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
}

TalkMessageListAccessible::~TalkMessageListAccessible()
{
    for (const QAccessible::Id id : std::as_const(children_))
        QAccessible::deleteAccessibleInterface(id);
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
    if (const auto found = children_.constFind(index); found != children_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* made = new TalkMessageRowAccessible(view(), index);
    children_.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

int TalkMessageListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto it = children_.constBegin(); it != children_.constEnd(); ++it)
        if (it.value() == id)
            return it.key() < childCount() ? it.key() : -1;
    return -1;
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
