#pragma once

#include "ZazorKit/scene/RoomKit.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

// Draws the isometric pixel world into a QPainter: a world point (x, y on
// the floor, z upwards, one room cell = 1 unit) is turned by quarter turns
// about `pivot` and projected to ((x − y) × 14, (x + y) × 8 − z × 16), in
// unscaled drawing units (callers scale and translate the painter to fit).
// On top of the primitives (point, polygon, shaded box, flat tile) it draws
// whole rooms: the floor slab, the walls with their window, the furniture
// of RoomKit's pieces and the caller's things, all in depth order.
//
// A value of two fields that keeps nothing between calls; every drawing
// operation leaves the painter it is handed as it found it.
class WorldPainter {
public:
    struct Point3 {
        double x = 0;
        double y = 0;
        double z = 0;
    };

    // One drawable part of a room piece, already placed in room coordinates.
    struct Furniture {
        // The piece id, "-" and the part's index within the piece.
        QString id;
        QString pieceId;
        RoomKit::Part part;
        QColor color;
        // Present exactly when the part has a cap.
        std::optional<QColor> capColor;
    };

    // Anything drawn in depth order among the furniture: `depth` is the
    // projected y where it stands on the floor (larger is nearer), and
    // `draw` gets the room's painter itself (save and restore around any
    // change of opacity or transform).
    struct Extra {
        double depth = 0;
        std::function<void(QPainter&)> draw;
    };

    using Palette = QMap<RoomKit::Tone, QColor>;

    // Measures of a room, in world units.
    static constexpr double roomSide = 9;
    static constexpr double wallHeight = 5.2;

    WorldPainter() = default;
    WorldPainter(qint64 turn, QPointF pivot) : turn(turn), pivot(pivot) {}

    // Quarter turns, used modulo 4 (negative ones wrap).
    qint64 turn = 0;
    QPointF pivot;

    // ---- Primitives ----------------------------------------------------------------

    // The floor position after the turn.
    QPointF turned(double x, double y) const;
    QPointF project(double x, double y, double z) const;
    // A closed path through the projected points; empty for no points.
    QPainterPath polygon(const QList<Point3>& points) const;
    // A box over x..x+w by y..y+d from z to z+h: the four sides back to
    // front, shaded by which side of the centre they face, then the top.
    void box(QPainter& painter, const QColor& color, double x, double y, double z, double w, double d, double h) const;
    // The flat rectangle at height z; `opacity` multiplies the colour's own.
    void tile(QPainter& painter, const QColor& color, double x, double y, double w, double d, double z,
              double opacity = 1) const;

    // ---- Colour tables ---------------------------------------------------------------

    // The floor colour and its checker colour.
    static std::pair<QColor, QColor> floorColors(RoomKit::FloorTone tone);
    static QColor wallColor(RoomKit::WallTone tone);
    // A colour for each of the five tones; pass clear colours for geometry alone.
    static Palette palette(const QColor& vivid, const QColor& ink);

    // ---- Rooms -------------------------------------------------------------------------

    // The floor slab of the room at `origin`, checkered with `alternate`.
    void floor(QPainter& painter, const QColor& color, const QColor& alternate, QPointF origin) const;
    // The two back walls (turned to the front they fade).
    void walls(QPainter& painter, const QColor& color, QPointF origin, double height) const;
    // The parts of every piece placed at `origin`, piece by piece.
    static QList<Furniture> furniture(const RoomKit::Room& room, const Palette& palette, QPointF origin);
    // Up to 25 floor points, row by row, that no blocking part stands near.
    static QList<QPointF> freeSpots(const QList<Furniture>& furniture, QPointF origin);
    // The place of the index-th item when the room has no free spot,
    // relative to the room's origin.
    static QPointF fallbackSpot(qint64 index);
    // One part: a flat one just above the floor, else a box with its cap.
    void drawFurniture(QPainter& painter, const Furniture& entry) const;
    // The whole room: floor, walls and window (none on a "dacha" plot), the
    // edit grid and the picked piece's outline when `grid` is set, then the
    // furniture and the extras by depth. With a picked id the other pieces'
    // raised parts fade.
    void drawRoom(QPainter& painter, const QString& kind, const RoomKit::Room& room, const QColor& vivid,
                  const QColor& ink, const QList<Extra>& extras, QPointF origin, bool grid,
                  const std::optional<QString>& picked) const;
    // drawRoom in two halves, for callers that keep the first as a picture:
    // what lies under everything (floor, walls, window, grid, flat parts),
    // then the raised furniture and the extras by depth.
    void drawBackdrop(QPainter& painter, const QString& kind, const RoomKit::Room& room, const QColor& vivid,
                      const QColor& ink, QPointF origin, bool grid, const std::optional<QString>& picked) const;
    void drawDepthOrdered(QPainter& painter, const RoomKit::Room& room, const QColor& vivid, const QColor& ink,
                          const QList<Extra>& extras, QPointF origin, bool grid,
                          const std::optional<QString>& picked) const;

private:
    void window(QPainter& painter, QPointF origin) const;
    void editGrid(QPainter& painter, const RoomKit::Room& room, QPointF origin,
                  const std::optional<QString>& picked) const;
    // Sides of a box over the footprint from z to z + h, back to front.
    void sides(QPainter& painter, const QColor& color, double x, double y, double z, double w, double d,
               double h) const;
    // The rectangle from (left, bottom) to (right, top) on the wall y = wallY.
    QPainterPath wallRect(double wallY, double left, double bottom, double right, double top) const;
};
