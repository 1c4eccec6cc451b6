#include "DozudOru/app/UserDefaults.h"

#include "platform/settings/SettingsWrite.h"

#include <QtCore/QSettings>

namespace user_defaults {

QSettings* replacement = nullptr;

}  // namespace user_defaults

namespace UserDefaults {

QSettings& standard()
{
    if (user_defaults::replacement)
        return *user_defaults::replacement;
    static QSettings& settings = []() -> QSettings& {
        static QSettings standard;
        SettingsWrite::saveBehind(standard);
        return standard;
    }();
    return settings;
}

void setStandard(QSettings* settings)
{
    user_defaults::replacement = settings;
}

}  // namespace UserDefaults
