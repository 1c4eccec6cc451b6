/*
 * Maps the increase and decrease accessibility actions to single steps of the view, and registers
 * the factory through which Qt gets this interface for a PixelWorldView.
 */
#include "DozudOru/world/PixelWorldAccessible.h"

#include "DozudOru/world/PixelWorldView.h"

PixelWorldAccessible::PixelWorldAccessible(PixelWorldView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

QStringList PixelWorldAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void PixelWorldAccessible::doAction(const QString& actionName)
{
    // The constructor takes nothing but a PixelWorldView, so the cast holds.
    auto* view = static_cast<PixelWorldView*>(widget());
    if (actionName == increaseAction())
        view->step(1);
    else if (actionName == decreaseAction())
        view->step(-1);
    else
        QAccessibleWidget::doAction(actionName);
}

void PixelWorldAccessible::install()
{
    // A local static is initialised once, so further calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* view = qobject_cast<PixelWorldView*>(object))
                return new PixelWorldAccessible(view);
            // Null leaves other objects to Qt's remaining factories.
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}
