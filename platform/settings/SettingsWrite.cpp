#include "platform/settings/SettingsWrite.h"

#include <QtCore/QSettings>
#include <QtCore/QVariant>

bool SettingsWrite::setIfChanged(QSettings& settings, QAnyStringView key, const QVariant& value)
{
    if (settings.contains(key)) {
        QVariant stored = settings.value(key);
        const bool comparable = stored.metaType() == value.metaType() || stored.convert(value.metaType());
        if (comparable && stored == value)
            return false;
    }
    settings.setValue(key, value);
    return true;
}
