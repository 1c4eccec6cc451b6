/*
 * Both calls are empty, so callers need no platform check.
 */
#include "DozudOru/main/Haptics.h"

namespace Haptics {

void tap() {}

void success() {}

}  // namespace Haptics
