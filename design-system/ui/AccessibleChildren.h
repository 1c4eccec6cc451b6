#pragma once

#include <QtCore/QHash>
#include <QtGui/QAccessible>

#include <functional>
#include <optional>

// The interfaces a painted widget makes for the parts it draws, kept by a
// key of the owner's choosing (a position, a kind): each is made on first
// request, registered with Qt, and deleted with the owner.
class AccessibleChildren {
public:
    AccessibleChildren() = default;
    ~AccessibleChildren();
    AccessibleChildren(const AccessibleChildren&) = delete;
    AccessibleChildren& operator=(const AccessibleChildren&) = delete;

    // The interface kept for the key, made by `make` the first time.
    QAccessibleInterface* get(int key, const std::function<QAccessibleInterface*()>& make) const;
    // The key a child was made for; none for an interface not made here.
    std::optional<int> keyOf(const QAccessibleInterface* child) const;

private:
    mutable QHash<int, QAccessible::Id> made_;
};
