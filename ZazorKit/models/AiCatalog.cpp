/*
 * Matches a catalog of AI models against the models each provider makes available, and derives
 * recommended settings from it. recommended() picks a model for each use through firstFor(), which
 * checks the use, the model's kind and its availability; hasAdvice() tells whether any of that
 * points to a remote model. The public remoteChoice() goes the other way, reading the provider and
 * model for a use out of saved preferences. Without a catalog the lists are empty and the
 * recommendation is the device.
 */
#include "ZazorKit/models/AiCatalog.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace ai_catalog {

// These words are stored in a choice's kind and compared again when it is read, so writing and
// reading must share them.
const QString remote = QStringLiteral("remote");
const QString device = QStringLiteral("device");

AiPrefs::Choice remoteChoice(const AiConfig::CatalogModel& entry)
{
    return {remote, entry.provider, entry.model};
}

AiPrefs::Choice deviceChoice()
{
    return {device, std::nullopt, std::nullopt};
}

bool offered(const AiConfig::CatalogModel& entry, const QMap<QString, QStringList>& available)
{
    // A provider missing from the map yields an empty list, so its models count as not offered.
    return available.value(entry.provider).contains(entry.model);
}

// The first offered entry recommended for `use` that passes `kind`.
template <class Kind>
std::optional<AiPrefs::Choice> firstFor(const AiCatalog::Catalog& catalog, const QMap<QString, QStringList>& available,
                                        const QString& use, Kind kind)
{
    if (!catalog)
        return std::nullopt;
    // Catalog order is the ranking: the first entry that passes all three tests wins.
    for (const AiConfig::CatalogModel& entry : *catalog) {
        if (kind(entry.model) && entry.recommendedFor.contains(use) && offered(entry, available))
            return remoteChoice(entry);
    }
    return std::nullopt;
}

}  // namespace ai_catalog

namespace AiCatalog {

const QStringList& remoteFeatures()
{
    // The order matters, because recommended() takes the first use as the candidate for a single
    // shared choice.
    static const QStringList uses{QStringLiteral("drafts"), QStringLiteral("chat"), QStringLiteral("analysis")};
    return uses;
}

const QString& imagesFeature()
{
    static const QString use = QStringLiteral("images");
    return use;
}

bool isSpeechModel(const QString& model)
{
    // The pattern may match anywhere in the id, so "whisper-1" and "gpt-4o-transcribe" both count
    // as speech.
    static const QRegularExpression pattern(QStringLiteral("transcribe|whisper|speechkit"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(model).hasMatch();
}

bool isDrawModel(const QString& model)
{
    static const QRegularExpression pattern(QStringLiteral("gpt-image|dall-e"), QRegularExpression::CaseInsensitiveOption);
    return pattern.match(model).hasMatch();
}

QList<AiConfig::CatalogModel> models(const Catalog& catalog, const QString& provider)
{
    QList<AiConfig::CatalogModel> found;
    if (catalog) {
        for (const AiConfig::CatalogModel& entry : *catalog) {
            if (entry.provider == provider)
                found.append(entry);
        }
    }
    return found;
}

std::optional<QString> note(const Catalog& catalog, const QString& provider, const QString& model)
{
    if (!catalog)
        return std::nullopt;
    for (const AiConfig::CatalogModel& entry : *catalog) {
        // The first matching entry settles the answer, and an empty note is reported as no note.
        if (entry.provider == provider && entry.model == model)
            return entry.note.isEmpty() ? std::nullopt : std::optional<QString>(entry.note);
    }
    return std::nullopt;
}

QStringList allowed(const Catalog& catalog, const QString& provider, const QStringList& available)
{
    QStringList ids;
    // Walking the catalog keeps its order and drops available ids that it does not list.
    for (const AiConfig::CatalogModel& entry : models(catalog, provider)) {
        if (available.contains(entry.model))
            ids.append(entry.model);
    }
    return ids;
}

Recommendation recommended(const Catalog& catalog, const QMap<QString, QStringList>& available)
{
    using namespace ai_catalog;
    // Text models are recognised only by exclusion, so an id that neither pattern matches counts
    // as text.
    const auto text = [](const QString& model) { return !isSpeechModel(model) && !isDrawModel(model); };
    QMap<QString, AiPrefs::Choice> perUse;
    // A use without an offered model falls back to the device, so every use has an entry to
    // compare below.
    for (const QString& use : remoteFeatures())
        perUse.insert(use, firstFor(catalog, available, use, text).value_or(deviceChoice()));
    Recommendation result;
    const AiPrefs::Choice first = perUse.value(remoteFeatures().first());
    // One choice covers everything only when all uses agree. With drafts and chat on one model but
    // analysis on the device, this is false and the choices are kept per use.
    result.single = std::all_of(perUse.cbegin(), perUse.cend(), [&](const AiPrefs::Choice& c) { return c == first; });
    if (result.single) {
        result.all = first;
    } else {
        result.all = deviceChoice();
        result.features = perUse;
    }
    // Speech and images are added after the comparison, so they never affect single, and features
    // can hold entries even when single is true. Without a suitable model they get no entry at
    // all.
    if (const auto speech = firstFor(catalog, available, QStringLiteral("speech"), isSpeechModel))
        result.features.insert(QStringLiteral("speech"), *speech);
    if (const auto images = firstFor(catalog, available, imagesFeature(), isDrawModel))
        result.features.insert(imagesFeature(), *images);
    return result;
}

bool hasAdvice(const Catalog& catalog, const QMap<QString, QStringList>& available)
{
    const Recommendation advice = recommended(catalog, available);
    const auto isRemote = [](const AiPrefs::Choice& choice) { return choice.kind == ai_catalog::remote; };
    // Both places must be checked: in single mode the text choice sits in all, while speech and
    // images sit in features.
    return isRemote(advice.all) || std::any_of(advice.features.cbegin(), advice.features.cend(), isRemote);
}

std::optional<std::pair<QString, QString>> remoteChoice(const QString& use, const std::optional<AiPrefs>& prefs)
{
    if (!prefs)
        return std::nullopt;
    std::optional<AiPrefs::Choice> choice;
    // Speech and images are looked up in features even in single mode, mirroring where
    // recommended() puts them. A use without an entry there gives no remote choice.
    if (use == imagesFeature() || use == QLatin1String("speech") || !prefs->single) {
        const auto found = prefs->features.constFind(use);
        if (found != prefs->features.cend())
            choice = *found;
    } else {
        choice = prefs->all;
    }
    // A device choice carries neither provider nor model, so all of these must hold before the
    // values are dereferenced.
    if (!choice || choice->kind != ai_catalog::remote || !choice->provider || !choice->model)
        return std::nullopt;
    return std::make_pair(*choice->provider, *choice->model);
}

}  // namespace AiCatalog
