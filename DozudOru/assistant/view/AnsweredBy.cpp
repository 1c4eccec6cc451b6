#include "DozudOru/assistant/view/AnsweredBy.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"

namespace answered_by {

const QString separator = QStringLiteral(" \u00B7 ");

// The model's name without the words of an older answer on the device, in
// any of the languages; none when it was those words alone. Sets `onDevice`
// when they were there.
std::optional<QString> stripped(const QString& model, bool& onDevice)
{
    static const QString key = QStringLiteral("ai.device.badge");
    for (const QString& locale : L10n::supportedLocales()) {
        const QString badge = L10n::string(key, {}, locale, {});
        if (model == badge) {
            onDevice = true;
            return std::nullopt;
        }
        if (model.endsWith(separator + badge)) {
            onDevice = true;
            return model.chopped(separator.size() + badge.size());
        }
    }
    return model;
}

}  // namespace answered_by

namespace AnsweredBy {

std::optional<QString> text(const ChatMessage& message)
{
    bool onDevice = message.onDevice.value_or(false);
    const std::optional<QString> model =
        message.model ? answered_by::stripped(*message.model, onDevice) : std::optional<QString>();
    if (!onDevice)
        return model;
    const QString badge = L10n::Ai::Device::badge();
    return model && !model->isEmpty() ? *model + answered_by::separator + badge : badge;
}

}  // namespace AnsweredBy
