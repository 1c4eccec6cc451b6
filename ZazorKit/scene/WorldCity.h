#pragma once

#include "ZazorKit/scene/WorldMap.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <optional>

// The small city around the districts of the spaces map, as geometry in the
// map plane: a ground plate, roads between the rows of districts and between
// neighbours, lamps along the roads, trees on the free ground, and cars and
// walkers going along the roads. Nothing is random: every placement comes
// from cellHash of fixed coordinates, and things move only with the time
// given to Mover::position.
namespace WorldCity {

inline constexpr double margin = 7;
inline constexpr double road = 2;
inline constexpr double lampEvery = 7;
inline constexpr double treeStep = 3;
inline constexpr double carSpeed = 1.6;
inline constexpr double walkerSpeed = 0.45;
inline constexpr qint64 maxCars = 10;
inline constexpr qint64 maxWalkers = 8;
inline constexpr qint64 maxTrees = 80;
inline constexpr qint64 maxLamps = 60;

enum class Axis { x, y };

constexpr std::array<std::pair<Axis, const char*>, 2> wireWords(Axis)
{
    return {{{Axis::x, "x"}, {Axis::y, "y"}}};
}

enum class DayPhase { dawn, day, dusk, night };

constexpr std::array<std::pair<DayPhase, const char*>, 4> wireWords(DayPhase)
{
    return {{{DayPhase::dawn, "dawn"}, {DayPhase::day, "day"}, {DayPhase::dusk, "dusk"}, {DayPhase::night, "night"}}};
}

struct Road {
    QRectF rect;
    Axis axis = Axis::x;

    bool operator==(const Road&) const = default;
};

struct Tree {
    QPointF point;
    // 0.8 to 1.3.
    double size = 1;

    bool operator==(const Tree&) const = default;
};

// A car or a walker running its lane from `from` to `to` and again.
struct Mover {
    // "car-" or "walker-" and its number.
    QString key;
    QPointF from;
    QPointF to;
    // One pass.
    double seconds = 1;
    // A phase shift, not positive.
    double delay = 0;
    // 0 to 3 for cars, 0 to 5 for walkers.
    qint64 tone = 0;
    Axis axis = Axis::x;

    // Where it is `t` seconds in.
    QPointF position(double t) const;

    bool operator==(const Mover&) const = default;
};

struct Layout {
    QRectF ground;
    // Just in front of the first district, kept clear of trees.
    QPointF guide;
    QList<Road> roads;
    QList<QPointF> lamps;
    QList<Tree> trees;
    QList<Mover> cars;
    QList<Mover> walkers;

    bool operator==(const Layout&) const = default;
};

// None for no districts.
std::optional<Layout> layout(const QList<WorldMap::DistrictLayout>& districts);
// Horizontal roads top to bottom, the west and east roads, then the short
// roads between neighbouring districts, row by row.
QList<Road> roads(const QList<WorldMap::DistrictLayout>& districts);
// Needs at least one district.
QPointF guideSpot(const QList<WorldMap::DistrictLayout>& districts);
DayPhase dayPhase(qint64 hour);
// A number in [0, 1) for two numbers.
double cellHash(double a, double b);

}  // namespace WorldCity
