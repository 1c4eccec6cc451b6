/*
 * Turns a use's id and the facts about this computer into one State; both lists and states are
 * worked out afresh from the arguments.
 */
#include "ZazorKit/models/AiDeviceStatus.h"

namespace AiDeviceStatus {

const QStringList& supported()
{
    static const QStringList uses{QStringLiteral("speech"), QStringLiteral("drafts")};
    return uses;
}

QStringList features(const std::optional<AiConfig>& config)
{
    // A configuration with an empty feature list gives an empty list; only a missing one falls
    // back to supported().
    if (!config)
        return supported();
    QStringList ids;
    for (const AiConfig::Feature& feature : config->features)
        ids.append(feature.id);
    return ids;
}

State state(const QString& use, bool speechOnDevice, SpeechAccess speechAccess, bool deviceModel, bool remote,
            bool remoteDrafts)
{
    if (use == QLatin1String("speech")) {
        // Denial is tested first: denied with speechOnDevice false gives blocked, not unavailable.
        if (speechAccess == SpeechAccess::denied)
            return State::blocked;
        if (!speechOnDevice)
            return State::unavailable;
        return speechAccess == SpeechAccess::authorized ? State::ready : State::needsPermission;
    }
    // Drafts read remoteDrafts instead of remote and need no device model.
    if (use == QLatin1String("drafts"))
        return remoteDrafts ? State::remote : State::ready;
    if (use == QLatin1String("chat") || use == QLatin1String("analysis"))
        return remote ? State::remote : (deviceModel ? State::ready : State::needsModel);
    if (use == QLatin1String("images"))
        return remote ? State::remote : State::needsRemote;
    return State::later;
}

}  // namespace AiDeviceStatus
