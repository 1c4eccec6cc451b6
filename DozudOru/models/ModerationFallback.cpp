#include "DozudOru/models/ModerationFallback.h"

namespace ModerationFallbacks {

const QString& consentId()
{
    static const QString id = QStringLiteral("openai-moderation-v1");
    return id;
}

std::optional<ModerationFallback> fromErrorCode(const QString& code)
{
    const QLatin1String prefix("moderation_");
    if (!code.startsWith(prefix))
        return std::nullopt;
    // The code is the outcome's wire word behind the prefix.
    return fromRaw<ModerationFallback>(code.mid(prefix.size()));
}

}  // namespace ModerationFallbacks
