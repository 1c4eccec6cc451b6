/*
 * Hands addresses to QDesktopServices and drops its success flag, so callers cannot tell a failed
 * open.
 */
#include "DozudOru/app/shims/UIApplication.h"

#include <QtGui/QDesktopServices>

void UIApplication::Application::open(const QUrl& url) const
{
    QDesktopServices::openUrl(url);
}

UIApplication::Application& UIApplication::shared()
{
    static Application application;
    return application;
}
