#include "DozudOru/main/Haptics.h"

namespace Haptics {

void tap() {}

}  // namespace Haptics
