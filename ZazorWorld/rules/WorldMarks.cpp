/*
 * Builds the two growth marks as lists of small rectangles and finds where a beacon goes on a
 * roof. Rectangles carry colour keys instead of colours, so the shapes stay independent of any
 * palette. The beacon's size and the offsets in beaconAnchor depend on each other and must change
 * together.
 */
#include "ZazorWorld/rules/WorldMarks.h"

namespace WorldMarks {

namespace {

// A unit square in the drawing grid, before sprout shifts it to its origin.
struct Cell {
    int column, row;
    const char* key;
};

const QHash<QString, QList<Cell>>& sprouts()
{
    static const QHash<QString, QList<Cell>> table{
        {"seed", {{5, 9, "soil"}, {6, 9, "soil"}, {5, 8, "leaf"}}},
        {"sprout",
         {{6, 9, "stem"}, {6, 8, "stem"}, {6, 7, "stem"}, {5, 6, "leaf"}, {7, 6, "leaf"}, {4, 5, "leaf"}, {8, 6, "leaf"}}},
        {"bush", {{6, 9, "stem"}, {6, 8, "stem"}, {4, 7, "leaf"}, {5, 7, "leaf"}, {7, 7, "leaf"}, {8, 7, "leaf"},
                  {3, 6, "leaf"}, {4, 6, "leaf"}, {5, 6, "leaf"}, {6, 6, "leaf"}, {7, 6, "leaf"}, {8, 6, "leaf"},
                  {9, 6, "leaf"}, {4, 5, "leaf"}, {5, 5, "leaf"}, {6, 5, "leaf"}, {7, 5, "leaf"}, {8, 5, "leaf"},
                  {5, 4, "leaf"}, {6, 4, "leaf"}, {7, 4, "leaf"}}},
        {"bloom", {{6, 9, "stem"},  {6, 8, "stem"},  {4, 7, "leaf"},  {5, 7, "leaf"},  {7, 7, "leaf"},
                   {8, 7, "leaf"},  {3, 6, "leaf"},  {4, 6, "bloom"}, {5, 6, "leaf"},  {6, 6, "leaf"},
                   {7, 6, "leaf"},  {8, 6, "bloom"}, {9, 6, "leaf"},  {4, 5, "leaf"},  {5, 5, "leaf"},
                   {6, 5, "bloom"}, {7, 5, "leaf"},  {8, 5, "leaf"},  {5, 4, "bloom"}, {6, 4, "leaf"},
                   {7, 4, "bloom"}, {6, 3, "bloom"}}},
        {"wilt",
         {{6, 9, "stem"}, {6, 8, "stem"}, {6, 7, "stem"}, {7, 6, "stem"}, {5, 7, "dry"}, {8, 7, "leaf"}, {4, 8, "dry"},
          {8, 5, "leaf"}}},
        {"dry", {{6, 9, "dry"}, {6, 8, "dry"}, {6, 7, "dry"}, {5, 6, "dry"}, {7, 7, "dry"}}},
    };
    return table;
}

}  // namespace

const QHash<QString, QString>& colors()
{
    static const QHash<QString, QString> table{{"off", "#5b5560"},  {"dim", "#c9a24a"},  {"stem", "#3f7d45"},
                                               {"leaf", "#5aa04e"}, {"bloom", "#f2b33d"}, {"soil", "#7a6450"},
                                               {"dry", "#9a8b78"}};
    return table;
}

QList<Pixel> sprout(const QString& stage)
{
    QList<Pixel> pixels;
    // The shift puts grid row 9 just above the origin: {6, 9} becomes (3, -1). A stage without an
    // entry yields an empty list here, hence no pixels.
    for (const Cell& cell : sprouts().value(stage))
        pixels.append({cell.column - 3, cell.row - 10, 1, 1, QString::fromLatin1(cell.key)});
    return pixels;
}

QList<Pixel> beacon(qint64 level)
{
    QList<Pixel> pixels;
    // The halo comes first so that, painted in list order, the lamp and post lie over it.
    if (level == 3)
        pixels.append({-2, -1, 7, 6, QStringLiteral("glow")});
    pixels.append({0, 0, 3, 1, QStringLiteral("wood")});
    // Any level other than 0 or 1 is lit, so 2 and 3 differ only by the halo.
    const char* lamp = level == 0 ? "off" : level == 1 ? "dim" : "lit";
    pixels.append({0, 1, 3, 3, QString::fromLatin1(lamp)});
    // The post ends at row 10, which makes the beacon 11 rows tall with its centre in column 1.
    pixels.append({1, 4, 1, 7, QStringLiteral("wood")});
    return pixels;
}

std::optional<Anchor> beaconAnchor(const QList<QList<qint64>>& points)
{
    QList<Anchor> kept;
    for (const QList<qint64>& point : points) {
        // Entries that are not an x, y pair, or lie above row 0, cannot carry a beacon.
        if (point.size() == 2 && point.at(1) >= 0)
            kept.append({point.at(0), point.at(1)});
    }
    if (kept.isEmpty())
        return std::nullopt;
    Anchor base = kept.first();
    for (const Anchor& point : kept) {
        // Smaller y is higher; the strict comparison keeps the first of equally high points.
        if (point.y < base.y)
            base = point;
    }
    // A point five columns left wins whatever its height: (10, 4) and (5, 6) choose (5, 6) and
    // return (4, -5). The break matters because base has just changed, and going on would look
    // five columns further left again.
    for (const Anchor& point : kept) {
        if (point.x == base.x - 5) {
            base = point;
            break;
        }
    }
    return Anchor{base.x - 1, base.y - 11};
}

}  // namespace WorldMarks
