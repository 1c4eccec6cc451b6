/*
 * Turns provider and feature ids into localized names by exact, case-sensitive comparison.
 */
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
    // An unknown provider is shown by its raw id, so a new one still gets a distinct label.
    return id;
}

QString AiNames::feature(const QString& id)
{
    if (id == QLatin1String("speech"))
        return L10n::Ai::Features::speech();
    if (id == QLatin1String("drafts"))
        return L10n::Ai::Features::drafts();
    if (id == QLatin1String("chat"))
        return L10n::Ai::Features::chat();
    if (id == QLatin1String("analysis"))
        return L10n::Ai::Features::analysis();
    if (id == QLatin1String("images"))
        return L10n::Ai::Features::images();
    // Unlike providers, unknown features share one general label and their id is lost.
    return L10n::Ai::other();
}

QString AiNames::providerModel(const QString& provider, const QString& model)
{
    // The parameter hides the method of the same name, so the call needs the class qualifier.
    return AiNames::provider(provider) + QStringLiteral(" \u00B7 ") + model;
}
