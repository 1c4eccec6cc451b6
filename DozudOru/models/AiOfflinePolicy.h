#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

// What the assistant does without a network: answer on the device (the
// model there, or the rules), or wait for the connection.
enum class AiOfflinePolicy { device, waitForConnection };

constexpr std::array<std::pair<AiOfflinePolicy, const char*>, 2> wireWords(AiOfflinePolicy)
{
    return {{{AiOfflinePolicy::device, "device"}, {AiOfflinePolicy::waitForConnection, "waitForConnection"}}};
}

namespace AiOfflinePolicies {

// A stored policy: only the exact word "waitForConnection" waits.
AiOfflinePolicy restore(const std::optional<QString>& stored);

// The on-device model to answer with: the preferred one when there is one,
// else the active one, and that only when it can answer here ("apple" only
// while the system model is ready, any other id only when installed).
std::optional<QString> modelId(const std::optional<QString>& preferred, const std::optional<QString>& active,
                               const QSet<QString>& installed, bool appleReady);

// Whether speech goes to the service: with a network and the service chosen
// for it, whatever the policy off line.
bool remoteSpeech(AiOfflinePolicy policy, bool hasNetwork, bool chosen);

}  // namespace AiOfflinePolicies
