#pragma once

#include "api/records/AiConfig.h"
#include "api/records/AiPrefs.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <optional>
#include <utility>

// The service's catalogue of cloud models: which uses a remote text model
// serves, which of a provider's models the catalogue allows, and the model
// the service recommends for each use.
namespace AiCatalog {

// "drafts", "chat", "analysis", in this order.
const QStringList& remoteFeatures();
// "images".
const QString& imagesFeature();

// The id names a speech ("transcribe", "whisper", "speechkit") or a drawing
// model ("gpt-image", "dall-e"), in any letter case.
bool isSpeechModel(const QString& model);
bool isDrawModel(const QString& model);

using Catalog = std::optional<QList<AiConfig::CatalogModel>>;

// The provider's entries, in catalogue order.
QList<AiConfig::CatalogModel> models(const Catalog& catalog, const QString& provider);
// The provider's catalogue models that `available` offers, in catalogue order.
QStringList allowed(const Catalog& catalog, const QString& provider, const QStringList& available);
// The note of a provider's model: the first entry of the pair decides, and
// an empty note is none.
std::optional<QString> note(const Catalog& catalog, const QString& provider, const QString& model);

struct Recommendation {
    bool single = false;
    AiPrefs::Choice all;
    QMap<QString, AiPrefs::Choice> features;

    bool operator==(const Recommendation&) const = default;
};
// The recommended model of each use among those offered (`available`: by
// provider); a use without one stays on the device.
Recommendation recommended(const Catalog& catalog, const QMap<QString, QStringList>& available);
// The recommendation names some remote model.
bool hasAdvice(const Catalog& catalog, const QMap<QString, QStringList>& available);

// The remote (provider, model) chosen for `use`: "images" and "speech", and
// every use while `single` is off, read their own entry; else `all`.
std::optional<std::pair<QString, QString>> remoteChoice(const QString& use, const std::optional<AiPrefs>& prefs);

}  // namespace AiCatalog
