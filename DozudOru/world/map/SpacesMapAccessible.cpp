/*
 * Serves child interfaces by target position and keeps only their ids, while the targets
 * themselves are read afresh from the view whenever they are needed. The factory set up by install
 * is how Qt comes to build this pane for a map view.
 */
#include "DozudOru/world/map/SpacesMapAccessible.h"

#include "DozudOru/world/map/SpacesMapTargetAccessible.h"
#include "DozudOru/world/map/SpacesMapView.h"

SpacesMapAccessible::SpacesMapAccessible(SpacesMapView* view) : QAccessibleWidget(view, QAccessible::Pane) {}

SpacesMapAccessible::~SpacesMapAccessible()
{
    // The children are registered with Qt's accessibility cache, which owns them until they are
    // deleted by id.
    for (const QAccessible::Id id : std::as_const(children_))
        QAccessible::deleteAccessibleInterface(id);
}

SpacesMapView* SpacesMapAccessible::view() const
{
    return static_cast<SpacesMapView*>(widget());
}

int SpacesMapAccessible::childCount() const
{
    return int(view()->targets().size());
}

QAccessibleInterface* SpacesMapAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = children_.constFind(index); found != children_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* made = new SpacesMapTargetAccessible(view(), index);
    // Registering hands the object to Qt and yields the id under which later calls find it again.
    children_.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

int SpacesMapAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    // An interface made for a position that no longer exists stays in the table but counts as no
    // child: with three targets left, position 4 gives -1.
    for (auto it = children_.constBegin(); it != children_.constEnd(); ++it)
        if (it.value() == id)
            return it.key() < childCount() ? it.key() : -1;
    return -1;
}

QAccessibleInterface* SpacesMapAccessible::childAt(int x, int y) const
{
    const QPointF at = view()->mapFromGlobal(QPoint(x, y));
    const QList<SpacesMapTargets::Target> targets = view()->targets();
    // The last target lies on top.
    for (qsizetype i = targets.size() - 1; i >= 0; --i)
        if (targets.at(i).contains(at))
            return child(int(i));
    return nullptr;
}

QAccessibleInterface* SpacesMapAccessible::focusChild() const
{
    const std::optional<qsizetype> focused = view()->focusedTarget();
    // A remembered target is not reported while the keyboard focus is elsewhere.
    return focused && view()->hasFocus() ? child(int(*focused)) : nullptr;
}

void SpacesMapAccessible::install()
{
    // A static's initialiser runs once, so further calls do not stack up more factories.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* view = qobject_cast<SpacesMapView*>(object))
                return new SpacesMapAccessible(view);
            // Null lets Qt try the other factories.
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}
