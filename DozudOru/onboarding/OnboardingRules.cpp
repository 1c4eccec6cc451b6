/*
 * Holds the decisions of the onboarding as functions without state: which step, media and text to
 * show, which countries to offer and how to label them, and which step of the service's flow comes
 * next. The answer depends on the arguments and, for labels, on the translations and Qt's locale
 * data. "Nothing fits" is an empty optional or list.
 */
#include "DozudOru/onboarding/OnboardingRules.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>

using Components::Schemas::ProductMediaItem;

std::optional<QString> OnboardingRules::currentStep(const QStringList& steps, int index)
{
    // An index past the end is a valid question with the answer none, also for an empty list.
    if (index < 0 || index >= steps.size())
        return std::nullopt;
    return steps.at(index);
}

std::optional<ProductMediaItem> OnboardingRules::currentMedia(const QList<ProductMediaItem>& media,
                                                              const std::optional<QString>& step)
{
    if (!step)
        return std::nullopt;
    for (const ProductMediaItem& item : media) {
        // The first item placed at this step wins; later ones are ignored.
        if (Components::Schemas::toRaw(item.placement) == *step)
            return item;
    }
    return std::nullopt;
}

QString OnboardingRules::stepText(const std::optional<QString>& presented, const std::optional<QString>& media,
                                  const QString& own)
{
    if (presented && !presented->isEmpty())
        return *presented;
    if (media && !media->isEmpty())
        return *media;
    return own;
}

const QStringList& OnboardingRules::baseCountries()
{
    static const QStringList codes{"RU", "KZ", "BY", "AM", "GE", "TR", "RS", "US", "DE"};
    return codes;
}

QStringList OnboardingRules::offeredCountries(const QString& region)
{
    // "FR" gives ten codes with FR in front; "DE" is in the list already and gives the nine as
    // they are, without a duplicate.
    if (region.isEmpty() || baseCountries().contains(region))
        return baseCountries();
    return QStringList{region} + baseCountries();
}

QString OnboardingRules::flag(const QString& code)
{
    QString flag;
    for (const char32_t c : code.toUcs4()) {
        // Moves A-Z to the regional indicators, a pair of which is drawn as a flag: R (0x52)
        // becomes 0x1F1F7 and U (0x55) 0x1F1FA.
        const char32_t moved = c + 0x1F1A5;
        if (moved <= 0x10FFFF)
            flag += QString::fromUcs4(&moved, 1);
    }
    return flag;
}

QString OnboardingRules::countryLabel(const QString& code, const QString& locale)
{
    const QString key = QStringLiteral("onboarding.countries.") + code;
    // Getting the key itself back is taken as having no translation.
    QString name = L10n::string(key);
    if (name == key) {
        // The platform's name of the region: in the interface language where
        // Qt knows a locale of that language there, else in English.
        const QLocale::Territory territory = QLocale::codeToTerritory(code);
        const QLocale::Language language = QLocale(locale).language();
        // Qt puts another locale in place of a pair it does not know, so both parts are compared
        // below before its name is used.
        const QLocale there(language, territory);
        if (territory == QLocale::AnyTerritory)
            name = code;
        else if (there.territory() == territory && there.language() == language)
            name = there.nativeTerritoryName();
        else
            name = QLocale::territoryToString(territory);
    }
    return flag(code) + QLatin1Char(' ') + name;
}

bool OnboardingRules::isCountry(const QString& code)
{
    // Checks the length alone: "ZZ" passes, an empty code does not.
    return code.size() == 2;
}

std::optional<OnboardingFlowStep> OnboardingRules::flowStep(const OnboardingFlowState& flow, const QString& phase,
                                                            const QSet<QString>& handled)
{
    const bool later = phase == QLatin1String("later");
    for (const OnboardingFlowStep& step : flow.screens) {
        if (step.phase != phase || handled.contains(step.id) || step.state == QLatin1String("done"))
            continue;
        // Outside the "later" phase only pending steps count; in it, anything not yet done will
        // do.
        if (!later && step.state != QLatin1String("pending"))
            continue;
        if (OnboardingFlowState::kinds().contains(step.kind))
            return step;
    }
    return std::nullopt;
}

QStringList OnboardingRules::embeddedSteps(const QString& kind)
{
    // Only the name step is called differently in the flow; the other kinds share their name with
    // the step.
    if (kind == QLatin1String("profile_name"))
        return {QStringLiteral("name")};
    if (kind == QLatin1String("country") || kind == QLatin1String("avatar") || kind == QLatin1String("circle"))
        return {kind};
    return {};
}
