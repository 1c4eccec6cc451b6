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
    // The model chosen for off line stands for itself: when its file has
    // gone there is none until the user chooses again, rather than another
    // model answering in its name.
    const std::optional<QString>& candidate = preferred ? preferred : active;
    if (!candidate)
        return std::nullopt;
    const bool usable = *candidate == QLatin1String("apple") ? appleReady : installed.contains(*candidate);
    return usable ? candidate : std::nullopt;
}

bool remoteSpeech(AiOfflinePolicy, bool hasNetwork, bool chosen)
{
    return hasNetwork && chosen;
}

}  // namespace AiOfflinePolicies
