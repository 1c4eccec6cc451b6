#include "platform/fonts/FontConfiguration.h"

#include <QtCore/QThreadPool>
#include <QtGui/QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace font_configuration {

std::once_flag& loaded()
{
    static std::once_flag once;
    return once;
}

}  // namespace font_configuration

void FontConfiguration::loadAside()
{
    QThreadPool::globalInstance()->start([] { awaitLoaded(); });
}

void FontConfiguration::awaitLoaded()
{
    // Two threads that each began loading would both read the rules and
    // one would throw its copy away; the once flag makes the second wait.
    std::call_once(font_configuration::loaded(), [] { FcInit(); });
}

void FontConfiguration::readDatabase()
{
    static std::once_flag once;
    std::call_once(once, [] {
        awaitLoaded();
        QFontDatabase::families();
    });
}
