#include "platform/urls/DesktopUrlOpener.h"

#include <QtGui/QDesktopServices>

bool DesktopUrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
