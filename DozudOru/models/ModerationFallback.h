#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QString>

#include <optional>

// The outcomes of the service's content moderation; the wire words are
// those of a drafts result's "moderation" field.
enum class ModerationFallback { consentRequired, unavailable, blocked };

constexpr std::array<std::pair<ModerationFallback, const char*>, 3> wireWords(ModerationFallback)
{
    return {{{ModerationFallback::consentRequired, "consent_required"},
             {ModerationFallback::unavailable, "unavailable"},
             {ModerationFallback::blocked, "blocked"}}};
}

namespace ModerationFallbacks {

// The provider id under which the user's consent to moderation is stored.
const QString& consentId();

// The outcome a service error code stands for, or none.
std::optional<ModerationFallback> fromErrorCode(const QString& code);

}  // namespace ModerationFallbacks
