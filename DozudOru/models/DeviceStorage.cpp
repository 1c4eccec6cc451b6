/*
 * Answers the call without arguments by passing the standard user defaults to the overload.
 */
#include "DozudOru/models/DeviceStorage.h"

#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/models/DeviceStorage.h"

#include <QtCore/QSettings>

namespace DeviceStorage {

int voiceKeepDays()
{
    return voiceKeepDays(UserDefaults::standard());
}

}  // namespace DeviceStorage
