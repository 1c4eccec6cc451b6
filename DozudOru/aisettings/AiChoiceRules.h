#pragma once

#include "api/records/AiConfig.h"
#include "api/records/AiPrefs.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The per-use model choice of the keys screen as values: "device", "device|"
// and a local model id, "<provider>|<model>", and "auto" (speech and
// pictures as the platform recommends); the options of each use and the
// one shown as chosen.
namespace AiChoiceRules {

struct Option {
    QString value;
    QString label;

    bool operator==(const Option&) const = default;
};

// What the choosers read of the device model store and the keys model.
struct Offer {
    std::optional<QList<AiConfig::CatalogModel>> catalog;
    // Provider id to the model ids its key opens.
    QMap<QString, QStringList> models;
    bool systemModelReady = false;
    // The device models in store order, and the installed ones.
    QStringList deviceModels;
    QSet<QString> installed;
    // The local model in effect: "apple" for the system model, an installed
    // model's id, or none.
    std::optional<QString> localInEffect;
};

AiPrefs::Choice choice(const QString& value);
QString value(const AiPrefs::Choice& choice);

QList<Option> textOptions(const Offer& offer);
QList<Option> options(const QString& use, const Offer& offer);
// The value shown as chosen for `use`, bound to `bound`: a text use on the
// device shows the local model in effect when it is offered.
QString selected(const QString& use, const QString& bound, const std::optional<QString>& localId, const Offer& offer);
// The label of the chosen value. A remote model no longer offered (a key
// revoked, the catalogue changed) is named with its provider and marked
// unavailable: never shown as "On device", since text still goes to it.
QString selectedLabel(const QString& selectedValue, const QList<Option>& options);
// The catalogue's notes for the models the keys open.
QStringList catalogueNotes(const Offer& offer);
// The row a screen opened on one use goes to: speech and pictures have rows
// of their own; another use is under "all" while one model serves every use
// (or nothing is saved yet).
QString focusedRow(const QString& focus, bool single);

}  // namespace AiChoiceRules
