#include "ZazorKit/voice/VoiceCapture.h"

namespace VoiceCapture {

std::optional<QString> spaceId(const std::optional<QString>& current, const QList<Space>& spaces)
{
    if (current) {
        for (const Space& space : spaces) {
            if (space.id == *current)
                return space.id;
        }
    }
    for (const Space& space : spaces) {
        if (space.kind == QLatin1String("personal"))
            return space.id;
    }
    for (const Space& space : spaces) {
        if (space.owner.kind == QLatin1String("user"))
            return space.id;
    }
    return std::nullopt;
}

}  // namespace VoiceCapture
