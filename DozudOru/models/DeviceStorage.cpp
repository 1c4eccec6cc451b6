#include "DozudOru/models/DeviceStorage.h"

#include "DozudOru/app/UserDefaults.h"

#include <QtCore/QSettings>

namespace DeviceStorage {

int voiceKeepDays()
{
    bool number = false;
    const int stored = UserDefaults::standard().value(QStringLiteral("storage.voice.keepDays")).toInt(&number);
    return number && (stored == 7 || stored == 0) ? stored : 30;
}

}  // namespace DeviceStorage
