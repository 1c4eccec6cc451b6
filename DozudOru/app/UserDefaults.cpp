#include "DozudOru/app/UserDefaults.h"

#include "platform/settings/SettingsWrite.h"

#include <QtCore/QSettings>

namespace user_defaults {

QSettings* replacement = nullptr;

// The application's settings, saved behind the window; what is left to
// write as they go is written whole or not at all, before they would write
// it themselves.
struct Standard {
    QSettings settings;
    Standard() { SettingsWrite::saveBehind(settings); }
    ~Standard() { SettingsWrite::syncWhole(settings); }
};

}  // namespace user_defaults

namespace UserDefaults {

QSettings& standard()
{
    if (user_defaults::replacement)
        return *user_defaults::replacement;
    static user_defaults::Standard standard;
    return standard.settings;
}

void setStandard(QSettings* settings)
{
    user_defaults::replacement = settings;
}

}  // namespace UserDefaults
