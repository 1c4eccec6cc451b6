#include "DozudOru/models/AiOfflinePolicy.h"

namespace AiOfflinePolicies {

AiOfflinePolicy restore(const std::optional<QString>& stored)
{
    return stored == QLatin1String("waitForConnection") ? AiOfflinePolicy::waitForConnection
                                                         : AiOfflinePolicy::device;
}

std::optional<QString> modelId(const std::optional<QString>& preferred, const std::optional<QString>& active,
                               const QSet<QString>& installed, bool appleReady)
{
    const std::optional<QString> id = preferred ? preferred : active;
    if (!id)
        return std::nullopt;
    const bool usable = *id == QLatin1String("apple") ? appleReady : installed.contains(*id);
    return usable ? id : std::nullopt;
}

}  // namespace AiOfflinePolicies
