#pragma once

// What this computer keeps of the user's files and for how long.
namespace DeviceStorage {

// Days stored voice recordings are kept (0 keeps them for good): 7 or 0
// when the user default "storage.voice.keepDays" holds that, else 30.
int voiceKeepDays();

}  // namespace DeviceStorage
