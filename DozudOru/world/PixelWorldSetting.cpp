/*
 * Keeps one boolean in a settings store; the overloads without a store forward to those taking
 * one.
 */
#include "DozudOru/world/PixelWorldSetting.h"

#include "DozudOru/app/UserDefaults.h"
#include "platform/settings/SettingsWrite.h"

#include <QtCore/QSettings>

namespace pixel_world_setting {

const QString key = QStringLiteral("world.pixel.enabled");

}  // namespace pixel_world_setting

PixelWorldSetting& PixelWorldSetting::shared()
{
    // Never deleted, so listeners can still reach it during static destruction.
    static PixelWorldSetting* setting = new PixelWorldSetting;
    return *setting;
}

bool PixelWorldSetting::enabled()
{
    return enabled(UserDefaults::standard());
}

void PixelWorldSetting::setEnabled(bool enabled)
{
    setEnabled(UserDefaults::standard(), enabled);
}

bool PixelWorldSetting::enabled(const QSettings& defaults)
{
    return defaults.value(pixel_world_setting::key, false).toBool();
}

void PixelWorldSetting::setEnabled(QSettings& defaults, bool enabled)
{
    // Read before the write replaces it: absent reads as false, so storing false then emits
    // nothing.
    const bool before = PixelWorldSetting::enabled(defaults);
    SettingsWrite::setIfChanged(defaults, pixel_world_setting::key, enabled);
    // Listeners aren't told which store changed.
    if (before != enabled)
        Q_EMIT shared().changed(enabled);
}
