#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The growth marks on the islands: a sprout whose stage follows the space's
// habits, and a beacon on a post whose level follows its goals.
namespace WorldMarks {

struct Pixel {
    qint64 x = 0, y = 0, w = 0, h = 0;
    QString key;
    bool operator==(const Pixel&) const = default;
};

// The sprout's colour keys; the beacon's "wood", "lit" and "glow" come from
// the atlas palette instead.
const QHash<QString, QString>& colors();
// A sprout at "seed", "sprout", "bush", "bloom", "wilt" or "dry", growing up
// from its origin; empty for any other text.
QList<Pixel> sprout(const QString& stage);
// A beacon at a level from 0 to 3 (3 complete, with a halo).
QList<Pixel> beacon(qint64 level);
struct Anchor {
    qint64 x = 0, y = 0;
    bool operator==(const Anchor&) const = default;
};
// Where a beacon stands on a roof line: over its highest point, or the one
// five columns left of it.
std::optional<Anchor> beaconAnchor(const QList<QList<qint64>>& points);

}  // namespace WorldMarks
