/*
 * Translates between saved choices and the choosers' value strings, and builds the lists the user
 * picks from. textOptions() and options() turn an Offer into entries, with remote models added by
 * remoteOptions(); selected() then finds the value to show and selectedLabel() its text. Nothing
 * is remembered between calls, so a change of keys, catalogue or installed models needs a new
 * Offer.
 */
#include "DozudOru/aisettings/AiChoiceRules.h"

#include "DozudOru/assistant/model/AiNames.h"
#include "ZazorKit/models/AiCatalog.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/AiKeys.h"


#include <algorithm>
#include <functional>

namespace ai_choice_rules {

const QString device = QStringLiteral("device");
const QString devicePrefix = QStringLiteral("device|");
const QString automatic = QStringLiteral("auto");

// The keep test splits one catalogue among the uses: drawing models for pictures, speech models
// for speech, and the rest for text.
QList<AiChoiceRules::Option> remoteOptions(const AiChoiceRules::Offer& offer, const std::function<bool(const QString&)>& keep)
{
    QList<AiChoiceRules::Option> found;
    QStringList providers = offer.models.keys();
    std::sort(providers.begin(), providers.end());
    for (const QString& provider : providers) {
        for (const QString& model : AiCatalog::allowed(offer.catalog, provider, offer.models.value(provider))) {
            if (keep(model))
                found.append({provider + QLatin1Char('|') + model, AiNames::providerModel(provider, model)});
        }
    }
    return found;
}

bool isSpecialUse(const QString& use)
{
    return use == QLatin1String("speech") || use == AiCatalog::imagesFeature();
}

}  // namespace ai_choice_rules

namespace AiChoiceRules {

using namespace ai_choice_rules;

AiPrefs::Choice choice(const QString& value)
{
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    // "acme|m1" gives provider acme and model m1, and "a|b|c" gives model "b|c", as only the first
    // bar splits. "|m1", "acme|", "auto" and "device|x" all become the plain device choice.
    if (bar > 0 && bar + 1 < value.size() && value.left(bar) != device)
        return {QStringLiteral("remote"), value.left(bar), value.mid(bar + 1)};
    return {device, std::nullopt, std::nullopt};
}

QString value(const AiPrefs::Choice& choice)
{
    // A local model id does not survive the round trip: "device|x" goes through choice() and comes
    // back as "device". An incomplete remote choice also falls back to the device.
    if (choice.kind == QLatin1String("remote") && choice.provider && choice.model)
        return *choice.provider + QLatin1Char('|') + *choice.model;
    return device;
}

QList<Option> textOptions(const Offer& offer)
{
    const QString onDevice = L10n::AiKeys::device();
    const QString dot = QStringLiteral(" \u00B7 ");
    // The plain device entry comes first and needs no ready model, so a text use has at least one
    // option.
    QList<Option> options{{device, onDevice}};
    if (offer.systemModelReady)
        options.append({devicePrefix + QStringLiteral("apple"), onDevice + dot + L10n::Ai::Device::Apple::title()});
    for (const QString& id : offer.deviceModels) {
        if (offer.installed.contains(id))
            options.append({devicePrefix + id, onDevice + dot + id});
    }
    options += remoteOptions(offer, [](const QString& model) {
        return !AiCatalog::isSpeechModel(model) && !AiCatalog::isDrawModel(model);
    });
    return options;
}

QList<Option> options(const QString& use, const Offer& offer)
{
    // For pictures the device value means off, so it gets another label than under speech.
    if (use == AiCatalog::imagesFeature())
        return QList<Option>{{automatic, L10n::Ai::Choice::imagesAuto()}, {device, L10n::Ai::Choice::imagesOff()}}
             + remoteOptions(offer, AiCatalog::isDrawModel);
    if (use == QLatin1String("speech"))
        return QList<Option>{{automatic, L10n::Ai::Choice::imagesAuto()}, {device, L10n::AiKeys::device()}}
             + remoteOptions(offer, AiCatalog::isSpeechModel);
    return textOptions(offer);
}

QString selected(const QString& use, const QString& bound, const std::optional<QString>& localId, const Offer& offer)
{
    // Only a text use bound to the plain device is refined. For speech and pictures the device
    // value must stay, since their lists hold no entries for single local models.
    if (bound != device || isSpecialUse(use))
        return bound;
    // A given localId wins over the model in effect. With "apple" and the system model ready the
    // result is "device|apple"; if it is not ready, that entry is missing from the list and plain
    // "device" is returned.
    const std::optional<QString> local = localId ? localId : offer.localInEffect;
    if (!local)
        return bound;
    const QString candidate = devicePrefix + *local;
    const QList<Option> text = textOptions(offer);
    const bool offered = std::any_of(text.cbegin(), text.cend(), [&](const Option& o) { return o.value == candidate; });
    return offered ? candidate : bound;
}

QString selectedLabel(const QString& selectedValue, const QList<Option>& options)
{
    for (const Option& option : options) {
        if (option.value == selectedValue)
            return option.label;
    }
    // choice() yields a provider and model only for remote values, so a local model that is no
    // longer listed gets the plain device label.
    const AiPrefs::Choice chosen = choice(selectedValue);
    if (chosen.provider && chosen.model)
        return L10n::Ai::Offline::unavailable(AiNames::providerModel(*chosen.provider, *chosen.model));
    return L10n::AiKeys::device();
}

QStringList catalogueNotes(const Offer& offer)
{
    QStringList notes;
    QStringList providers = offer.models.keys();
    std::sort(providers.begin(), providers.end());
    for (const QString& provider : providers) {
        // Every entry says its own note, also a second entry of one model.
        for (const AiConfig::CatalogModel& entry : AiCatalog::models(offer.catalog, provider)) {
            // The catalogue may list models the user's keys do not open; their notes are left out,
            // as are empty ones.
            if (offer.models.value(provider).contains(entry.model) && !entry.note.isEmpty())
                notes.append(AiNames::providerModel(provider, entry.model) + QStringLiteral(" \u2014 ") + entry.note);
        }
    }
    return notes;
}

QString focusedRow(const QString& focus, bool single)
{
    if (focus == QLatin1String("speech") || focus == AiCatalog::imagesFeature())
        return focus;
    // Speech and pictures were handled above, so single merges text uses only.
    return single ? QStringLiteral("all") : focus;
}

}  // namespace AiChoiceRules
