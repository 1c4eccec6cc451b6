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
    const auto usable = [&](const std::optional<QString>& id) {
        return id && (*id == QLatin1String("apple") ? appleReady : installed.contains(*id));
    };
    // A preferred model whose file has gone gives way to the one in effect.
    if (usable(preferred))
        return preferred;
    return usable(active) ? active : std::nullopt;
}

}  // namespace AiOfflinePolicies
