#pragma once

#include "ZazorKit/world/ResolvedIsland.h"
#include "api/records/IslandLook.h"

#include <QtCore/QStringList>

#include <optional>

struct Space;

// Turns a space's stored island look, in which any part may be missing or
// unknown to this build, into an island that only names known art, and
// keeps the catalogues the island editor offers.
namespace IslandResolve {

const QStringList& themes();
const QStringList& houses();
const QStringList& zones();
const QStringList& decor();
const QStringList& decorSpots();
inline constexpr qint64 seedMax = 9999;

struct DefaultLook {
    QString theme, house, left, right;
};
// The look of a space of each kind.
const QHash<QString, DefaultLook>& defaults();

// A stable seed from 0 to 9999: FNV-1a over the UTF-16 code units, mod 10000.
qint64 seed(const QString& text);

ResolvedIsland resolve(const QString& id, const QString& kind, const std::optional<IslandLook>& island);
ResolvedIsland resolve(const Space& space);

}  // namespace IslandResolve

// Ready-made looks grouped by category.
namespace IslandLooks {

struct Look {
    QString id, theme, house, left, right;
    QStringList tags;
    bool operator==(const Look&) const = default;
};

const QStringList& categories();
const QList<Look>& all();
// Catalogue kind ("theme", "house" or "zone") to name to category tags.
const QHash<QString, QHash<QString, QStringList>>& tags();
bool contains(const QString& kind, const QString& name, const QString& category);

}  // namespace IslandLooks

// The looks onboarding suggests by country.
namespace IslandStarters {

struct Starter {
    QString id, theme, house, left, right;
    bool operator==(const Starter&) const = default;
    IslandLook look() const;
};

const QList<Starter>& all();
Starter suggested(const std::optional<QString>& country);

}  // namespace IslandStarters
