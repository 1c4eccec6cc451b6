#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>

// The fixed geometry of a flat, front-facing room scene of a space (360 × 260
// points, y downwards) and the presets that tie a space's look word ("home",
// "dacha", "trip", "project"; any other word is the default) to it: which
// pieces stand in the scene, indoors or out, the module colour set that
// tints it, and where items and people stand.
namespace RoomScene {

inline constexpr double width = 360;
inline constexpr double height = 260;
inline constexpr double floorY = 176;
// Item slots.
inline constexpr int capacity = 12;

enum class Piece { window, rug, shelf, sofa, bench, gardenBed, desk, board, suitcase, fence, tree };

constexpr std::array<std::pair<Piece, const char*>, 11> wireWords(Piece)
{
    return {{{Piece::window, "window"},
             {Piece::rug, "rug"},
             {Piece::shelf, "shelf"},
             {Piece::sofa, "sofa"},
             {Piece::bench, "bench"},
             {Piece::gardenBed, "gardenBed"},
             {Piece::desk, "desk"},
             {Piece::board, "board"},
             {Piece::suitcase, "suitcase"},
             {Piece::fence, "fence"},
             {Piece::tree, "tree"}}};
}

enum class Backdrop { indoor, outdoor };

constexpr std::array<std::pair<Backdrop, const char*>, 2> wireWords(Backdrop)
{
    return {{{Backdrop::indoor, "indoor"}, {Backdrop::outdoor, "outdoor"}}};
}

// A place for a figure and its size factor.
struct Slot {
    double x = 0;
    double y = 0;
    double scale = 0;

    bool operator==(const Slot&) const = default;
};

QRectF frame(Piece piece);
inline const QRectF window = QRectF(238, 34, 84, 74);
inline const QRectF shelf = QRectF(26, 72, 104, 8);
inline const QRectF sofa = QRectF(24, 126, 150, 66);
inline const QRectF rug = QRectF(78, 214, 236, 36);

// By look word, compared exactly.
QList<Piece> kit(const QString& look);
Backdrop backdrop(const QString& look);
// The name of the module colour set that tints the scene.
QString tone(const QString& look);

// A front row of six, then a smaller back row of six; beyond the capacity
// no slot (scale 0).
Slot itemSlot(int index);
// People line up from the right.
Slot personSlot(int index);

}  // namespace RoomScene
