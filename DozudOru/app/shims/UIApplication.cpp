#include "DozudOru/app/shims/UIApplication.h"

#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

void UIApplication::Application::open(const QUrl& url) const
{
    QDesktopServices::openUrl(url);
}

void UIApplication::Application::dismissKeyboard() const
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return;
    if (QWidget* focused = window->focusWidget())
        focused->clearFocus();
}

UIApplication::Application& UIApplication::shared()
{
    static Application application;
    return application;
}
