/*
 * Reparents a widget to the anchor's window when needed, then moves it by the anchor's top right
 * corner and raises it above its siblings.
 */
#include "DozudOru/talk/composer/FloatOver.h"

#include <QtWidgets/QWidget>

void floatOver(QWidget* floating, QWidget* anchor, int lift)
{
    QWidget* window = anchor->window();
    if (floating->parentWidget() != window) {
        // setParent() hides a widget, so whether it was shown is read first and put back
        // afterwards.
        const bool shown = floating->isVisibleTo(floating->parentWidget());
        floating->setParent(window);
        floating->setVisible(shown);
    }
    const QPoint corner = anchor->mapTo(window, QPoint(anchor->width(), 0));
    floating->move(corner.x() - floating->width(), corner.y() - lift);
    floating->raise();
}
