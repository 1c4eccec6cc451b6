#pragma once

#include "ZazorKit/scene/WorldMap.h"
#include "api/records/WireWords.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <optional>

struct SpaceRoom;

// The room of a space as the room views draw it: a 9 × 9 floor in isometric
// projection (WorldMap::point), a floor and a wall tone, and pieces of
// furniture standing at grid positions, turned by quarter turns. Holds the
// piece catalogue (each kind's footprint and the boxes it is drawn from),
// the default room of each kind of plot, the conversion to and from the
// stored SpaceRoom, and the rules by which things find room on the floor.
// Positions are grid units from the floor's back corner; all of it is pure.
namespace RoomKit {

inline constexpr double grid = 9;
// Distance that shoveAside clears around a point.
inline constexpr double dwellerGap = 0.9;
// Least distance between a dropped item and any other item.
inline constexpr double itemGap = 0.85;
// Seconds one stroll move takes, and the rest between strolls: the shortest
// and the span of a uniform random extra.
inline constexpr double strollStep = 1.4;
inline constexpr double strollRestMin = 2.5;
inline constexpr double strollRestSpread = 5;

enum class PieceKind {
    rug, sofa, armchair, table, desk, chair, bed, wardrobe, shelf,
    rack, lamp, plant, tree, tv, kitchen, bench, gardenBed, box
};
enum class FloorTone { wood, stone, grass, warm, cool };
enum class WallTone { plain, sand, sky, mint, rose };
// A slot of the painters' palette; the catalogue names only tones.
enum class Tone { vivid, ink, wood, accent, soft };

constexpr std::array<std::pair<PieceKind, const char*>, 18> wireWords(PieceKind)
{
    return {{{PieceKind::rug, "rug"},           {PieceKind::sofa, "sofa"},       {PieceKind::armchair, "armchair"},
             {PieceKind::table, "table"},       {PieceKind::desk, "desk"},       {PieceKind::chair, "chair"},
             {PieceKind::bed, "bed"},           {PieceKind::wardrobe, "wardrobe"}, {PieceKind::shelf, "shelf"},
             {PieceKind::rack, "rack"},         {PieceKind::lamp, "lamp"},       {PieceKind::plant, "plant"},
             {PieceKind::tree, "tree"},         {PieceKind::tv, "tv"},           {PieceKind::kitchen, "kitchen"},
             {PieceKind::bench, "bench"},       {PieceKind::gardenBed, "gardenBed"}, {PieceKind::box, "box"}}};
}

constexpr std::array<std::pair<FloorTone, const char*>, 5> wireWords(FloorTone)
{
    return {{{FloorTone::wood, "wood"},
             {FloorTone::stone, "stone"},
             {FloorTone::grass, "grass"},
             {FloorTone::warm, "warm"},
             {FloorTone::cool, "cool"}}};
}

constexpr std::array<std::pair<WallTone, const char*>, 5> wireWords(WallTone)
{
    return {{{WallTone::plain, "plain"},
             {WallTone::sand, "sand"},
             {WallTone::sky, "sky"},
             {WallTone::mint, "mint"},
             {WallTone::rose, "rose"}}};
}

constexpr std::array<std::pair<Tone, const char*>, 5> wireWords(Tone)
{
    return {{{Tone::vivid, "vivid"}, {Tone::ink, "ink"}, {Tone::wood, "wood"}, {Tone::accent, "accent"}, {Tone::soft, "soft"}}};
}

// One piece of furniture: the footprint's corner of least x and y, and its
// quarter turns (the footprint reads their parity, the drawing turn mod 4).
struct Piece {
    QString id;
    PieceKind kind = PieceKind::box;
    double x = 0;
    double y = 0;
    qint64 turn = 0;

    bool operator==(const Piece&) const = default;

    static Piece fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

struct Style {
    FloorTone floor = FloorTone::wood;
    WallTone walls = WallTone::plain;

    bool operator==(const Style&) const = default;

    static Style fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

inline constexpr Style defaultStyle{};

struct Room {
    Style style;
    QList<Piece> pieces;

    bool operator==(const Room&) const = default;
};

// One box of a piece's drawing, relative to the piece's corner.
struct Part {
    // A disc drawn with the box (foliage, a lamp's glow): its centre relative
    // to the box's corner, its height above the floor (not relative to the
    // box) and its radius in drawing points at scale 1.
    struct Cap {
        double dx = 0;
        double dy = 0;
        double dz = 0;
        double r = 0;
        Tone tone = Tone::vivid;
        std::optional<double> opacity;

        bool operator==(const Cap&) const = default;
    };

    double dx = 0;
    double dy = 0;
    // Height of the box's bottom; none is the floor.
    std::optional<double> dz;
    double w = 0;
    double d = 0;
    double h = 0;
    Tone tone = Tone::vivid;
    // A floor layer: a piece of such parts alone blocks nothing.
    bool flat = false;
    std::optional<double> opacity;
    std::optional<Cap> cap;

    bool operator==(const Part&) const = default;
};

struct PieceEntry {
    // The unturned footprint.
    double w = 0;
    double d = 0;
    // In drawing order.
    QList<Part> parts;

    bool operator==(const PieceEntry&) const = default;
};

// A 1 × 1 cell of the floor, from (column, row) to (column + 1, row + 1).
struct Cell {
    qint64 column = 0;
    qint64 row = 0;

    bool operator==(const Cell&) const = default;
};

inline size_t qHash(const Cell& cell, size_t seed = 0)
{
    return qHashMulti(seed, cell.column, cell.row);
}

// ---- The catalogue and the geometry of pieces ---------------------------------

const PieceEntry& entry(PieceKind kind);
// The footprint (w, d), swapped for an odd turn.
QSizeF size(PieceKind kind, qint64 turn);
QRectF rect(const Piece& piece);
// Every part of the kind lies flat: only the rug.
bool isFlat(PieceKind kind);
// The part as placed in a piece of `kind` turned `turn` times.
Part turned(const Part& part, PieceKind kind, qint64 turn);
// The parts of the placed piece, turned and moved by `origin` + the piece's
// position, in catalogue order.
QList<Part> placement(const Piece& piece, QPointF origin);
// The drawing bounds of an unturned piece at the room's origin, with a
// margin of 4 points.
QRectF box(PieceKind kind);

// ---- Rooms and their stored form ---------------------------------------------------

Room defaultRoom(WorldMap::PlotKind plot);
// The stored room read over the plot's default: unknown tones fall back to
// the default ones, pieces of unknown kinds are left out, and no piece list
// at all (unlike an empty one) gives the default pieces.
Room room(WorldMap::PlotKind plot, const std::optional<SpaceRoom>& stored);
SpaceRoom stored(const Room& room);

// ---- Placement on the floor and the people in the room ---------------------------------

// The footprint lies inside the floor.
bool fits(const Piece& piece);
// Whether the candidate may stand where it is: inside the floor and, unless
// it is flat, overlapping no other blocking piece (itself excepted by id).
bool canPlace(const QList<Piece>& pieces, const Piece& candidate);
// The cells no blocking piece overlaps, row by row.
QList<Cell> freeCells(const QList<Piece>& pieces);
// A new unturned piece of the kind at the first free spot, row by row, with
// the id "probe" for the caller to replace; none when it fits nowhere.
std::optional<Piece> place(const QList<Piece>& pieces, PieceKind kind);
// Where a dropped item comes to rest: the nearest free spot on rings around
// the clamped point that keeps `itemGap` from every other item.
QPointF settleDrop(QPointF dropped, const QList<QPointF>& items, const QList<Piece>& pieces);
// The others nearer than `dwellerGap` to the point, pushed 0.9 away from it
// onto a free spot; only those that moved.
QMap<QString, QPointF> shoveAside(QPointF point, const QMap<QString, QPointF>& others, const QList<Piece>& pieces);
// A starting point per dweller id, the same for the same ids, pieces and seed.
QList<QPointF> spreadDwellers(const QStringList& ids, const QList<Piece>& pieces, qint64 seed);
// A free cell's centre one or two cells away, chosen by the seed; none when
// there is no such cell.
std::optional<QPointF> strollTarget(QPointF from, const QList<Piece>& pieces, qint64 seed);

}  // namespace RoomKit
