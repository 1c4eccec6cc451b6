/*
 * Presents one entry of the view's target list to assistive technology. The object holds a
 * position in that list, not a copy of the place, and asks the view for the list at each call, so
 * its label, rectangle and state follow the camera and the districts. Both actions go back to the
 * view, which applies its own input rules.
 */
#include "DozudOru/world/map/SpacesMapTargetAccessible.h"

#include "DozudOru/world/map/SpacesMapView.h"

#include <QtGui/QWindow>

SpacesMapTargetAccessible::SpacesMapTargetAccessible(SpacesMapView* view, int index) : view_(view), index_(index) {}

bool SpacesMapTargetAccessible::isValid() const
{
    // view_ becomes null when the widget is destroyed, while a client may still hold this
    // interface; the methods that read a target check here first.
    return view_ && index_ < view_->targets().size();
}

QWindow* SpacesMapTargetAccessible::window() const
{
    return view_ && view_->window() ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SpacesMapTargetAccessible::parent() const
{
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString SpacesMapTargetAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid())
        return {};
    return view_->targets().at(index_).label;
}

QRect SpacesMapTargetAccessible::rect() const
{
    if (!isValid())
        return {};
    // Targets are in view points with fractions; the aligned rectangle covers the whole place
    // before it is moved to screen coordinates.
    const QRect local = view_->targets().at(index_).rect.toAlignedRect();
    return QRect(view_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State SpacesMapTargetAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.focused = view_->hasFocus() && view_->focusedTarget() == index_;
    // Panned out of the view.
    state.offscreen = !view_->rect().intersects(view_->targets().at(index_).rect.toAlignedRect());
    return state;
}

void* SpacesMapTargetAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result is a void pointer, so the cast must pick the action base itself: with two base
    // classes its address can differ from `this`.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList SpacesMapTargetAccessible::actionNames() const
{
    return {pressAction(), setFocusAction()};
}

void SpacesMapTargetAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    if (actionName == pressAction())
        view_->pressTarget(index_);
    else if (actionName == setFocusAction())
        view_->focusTarget(index_);
}
