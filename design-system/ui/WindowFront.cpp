/*
 * Finds the modal dialogs standing over a window by following parent links, then raises them from
 * the bottom up.
 */
#include "design-system/ui/WindowFront.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace window_front {

// A window-modal dialog shown over `window`, if any.
QWidget* sheetOver(const QWidget* window)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top != window && top->isVisible() && top->windowModality() != Qt::NonModal && top->parentWidget()
            && top->parentWidget()->window() == window)
            return top;
    }
    return nullptr;
}

}  // namespace window_front

namespace WindowFront {

QList<QWidget*> stack(QWidget* window)
{
    QList<QWidget*> windows;
    // The contains() test ends the walk should the modal links ever form a loop.
    for (QWidget* at = window; at && !windows.contains(at); at = window_front::sheetOver(at))
        windows.append(at);
    return windows;
}

void bring(QWidget* window)
{
    window->show();
    const QList<QWidget*> windows = stack(window);
    for (QWidget* each : windows)
        each->raise();
    // The list holds at least `window` itself, which must not be null, so last() has an element.
    windows.last()->activateWindow();
}

}  // namespace WindowFront
