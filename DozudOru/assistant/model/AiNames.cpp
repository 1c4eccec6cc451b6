#include "DozudOru/assistant/model/AiNames.h"

#include "l10n/generated/Ai.h"

QString AiNames::provider(const QString& id)
{
    if (id == QLatin1String("openai"))
        return L10n::Ai::Providers::openai();
    if (id == QLatin1String("anthropic"))
        return L10n::Ai::Providers::anthropic();
    if (id == QLatin1String("yandex"))
        return L10n::Ai::Providers::yandex();
    return id;
}
