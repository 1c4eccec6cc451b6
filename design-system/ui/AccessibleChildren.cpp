/*
 * Maps the owner's keys to ids in Qt's accessibility registry rather than to pointers; get() fills
 * the map, keyOf() reads it backwards, and the destructor clears the registered entries.
 */
#include "design-system/ui/AccessibleChildren.h"

AccessibleChildren::~AccessibleChildren()
{
    for (const QAccessible::Id id : std::as_const(made_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* AccessibleChildren::get(int key, const std::function<QAccessibleInterface*()>& make) const
{
    if (const auto found = made_.constFind(key); found != made_.constEnd())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* made = make();
    made_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

std::optional<int> AccessibleChildren::keyOf(const QAccessibleInterface* child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    // The hash runs from key to id, so finding a key means scanning the values.
    for (auto it = made_.constBegin(); it != made_.constEnd(); ++it)
        if (it.value() == id)
            return it.key();
    return std::nullopt;
}
