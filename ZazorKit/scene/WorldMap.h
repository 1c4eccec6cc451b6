#pragma once

#include "api/records/MapBounds.h"
#include "api/records/WireWords.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <optional>

// The geometry of the spaces map, apart from any drawing: every space is a
// square plot of land, grouped into districts laid out on a plane and seen
// in isometric projection. Places districts and their spaces' cells,
// answers hit tests, grows and shrinks a district's land, finds the paths
// between plots and the labels' anchors, and does the camera arithmetic of
// panning, zooming and gliding into a room.
//
// Three spaces: the plane (map units), the picture (a plane point (x, y) at
// height z is at ((x − y) × tileX, (x + y) × tileY − z × tileZ)) and the
// screen (the picture scaled and moved by a camera).
namespace WorldMap {

inline constexpr double tileX = 14;
inline constexpr double tileY = 8;
inline constexpr double tileZ = 16;
// A space's plot, the gap between plots, and the step from cell to cell.
inline constexpr double plot = 9;
inline constexpr double gap = 3;
inline constexpr double step = 12;
// The height (in tiles) up to which a room's frame holds what stands on it.
inline constexpr double labelZ = 5.6;
inline constexpr double islandRim = 1.4;
inline constexpr double districtGap = 15;
inline constexpr double edgeStrip = 4;
// Most columns and rows that growing may give a district.
inline constexpr qint64 districtLimit = 4;
// The height at which a district's title is drawn.
inline constexpr double districtLabelZ = 1.6;
inline constexpr double minScale = 0.6;
inline constexpr double maxScale = 6;
// Seconds of the glide into a room.
inline constexpr double roomGlide = 0.56;

struct Cell {
    qint64 column = 0;
    qint64 row = 0;

    bool operator==(const Cell&) const = default;

    static Cell fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

inline size_t qHash(const Cell& cell, size_t seed = 0)
{
    return qHashMulti(seed, cell.column, cell.row);
}

// A rectangle of cells, first and last included.
struct Bounds {
    qint64 minColumn = 0;
    qint64 minRow = 0;
    qint64 maxColumn = 0;
    qint64 maxRow = 0;

    static Bounds from(const MapBounds& bounds);
    MapBounds map() const;

    bool operator==(const Bounds&) const = default;

    static Bounds fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

inline size_t qHash(const Bounds& bounds, size_t seed = 0)
{
    return qHashMulti(seed, bounds.minColumn, bounds.minRow, bounds.maxColumn, bounds.maxRow);
}

// One district to lay out: its spaces' stored cells (an entry may be
// absent, the list shorter than `count`) and its stored land.
struct District {
    QString key;
    QString title;
    qint64 count = 0;
    QList<std::optional<Cell>> spots;
    std::optional<Bounds> land;

    bool operator==(const District&) const = default;
};

// A placed district: the plane point of cell (0, 0)'s plot corner, its
// cells' bounds, one cell per space, and its land (rim included).
struct DistrictLayout {
    QString key;
    QString title;
    QPointF origin;
    Bounds bounds;
    QList<Cell> cells;
    QRectF land;

    const QString& id() const { return key; }
    bool operator==(const DistrictLayout&) const = default;
};

enum class Side { left, right, top, bottom };

constexpr std::array<std::pair<Side, const char*>, 4> wireWords(Side)
{
    return {{{Side::left, "left"}, {Side::right, "right"}, {Side::top, "top"}, {Side::bottom, "bottom"}}};
}

// The cells just outside one side of a district, and the handle in its
// middle by which the user grows it.
struct Edge {
    Side side = Side::left;
    QList<Cell> cells;
    Cell handle;
    bool locked = false;

    bool operator==(const Edge&) const = default;
};

enum class PlotKind { home, dacha, trip, project, personal, other };

constexpr std::array<std::pair<PlotKind, const char*>, 6> wireWords(PlotKind)
{
    return {{{PlotKind::home, "home"},
             {PlotKind::dacha, "dacha"},
             {PlotKind::trip, "trip"},
             {PlotKind::project, "project"},
             {PlotKind::personal, "personal"},
             {PlotKind::other, "other"}}};
}

// ---- Projection and hit tests -------------------------------------------------------

QPointF point(double x, double y, double z);
// The plane point under a picture point at height 0.
QPointF cellAt(QPointF picture);
QPointF spot(const DistrictLayout& district, Cell cell);
std::optional<Cell> cellAtPoint(const DistrictLayout& district, QPointF picture);
std::optional<qsizetype> spaceAtCell(const DistrictLayout& district, Cell cell);
// The cells of the bounds that no space stands on, row by row.
QList<Cell> freeCells(const DistrictLayout& district);

// ---- Layout ---------------------------------------------------------------------------------

// Districts per row for `count` districts.
qint64 columns(qint64 count);
// Stored cells win over automatic ones, no two spaces share a cell, and
// stored land keeps the rows and columns a user grew.
QList<DistrictLayout> layout(const QList<District>& districts);
// Left, right, top and bottom.
QList<Edge> edges(const DistrictLayout& district);
QRectF strip(const DistrictLayout& district, Side side);
// The bounds one row or column larger across the side; none beyond districtLimit.
std::optional<Bounds> grown(const DistrictLayout& district, Side side);
// The bounds without the empty edge column or row through the cell; none
// when a space stands on it or nothing can go.
std::optional<Bounds> shrunk(const DistrictLayout& district, Cell cell);
// The 3-unit gaps between plots, run across the whole land.
QList<QRectF> paths(const DistrictLayout& district);
QPointF labelPoint(const DistrictLayout& district);
// 18 characters or fewer stay; longer texts keep 17 and end in "…".
QString shortName(const QString& text);
PlotKind kind(const QString& spaceKind);
// The module colour set that tints a plot of the space kind.
QString tone(const QString& spaceKind);

// ---- The camera -------------------------------------------------------------------------------

struct Camera {
    double scale = 1;
    double x = 0;
    double y = 0;

    bool operator==(const Camera&) const = default;
};

struct CameraPose {
    double scale = 1;
    QSizeF offset;

    bool operator==(const CameraPose&) const = default;
};

// The picture rectangle that frames the whole map (a lone empty district
// when there is none).
QRectF viewBox(const QList<District>& districts);
double clampScale(double scale);
// Scaled about the screen point `at`, which keeps what it shows.
Camera zoom(const Camera& camera, double factor, QPointF at);
// The camera that shows the middle of the plot at the screen centre.
Camera camera(QPointF onPlot, QPointF screenCenter, double scale);
double overviewScale(bool favorite, bool inside);
// Turned about `around` by quarter turns (negative ones wrap).
QPointF rotate(QPointF point, QPointF around, qint64 turn);
// The picture rectangle that frames the room on the plot at that corner.
QRectF roomViewBox(QPointF corner);
// The pose that shows the room's frame (relative to the picture of `slot`)
// `width` wide from screen x 0, its top at `top`, when the map is drawn with
// `box`'s corner at the origin.
CameraPose roomCamera(QPointF slot, const QRectF& box, const QRectF& roomFrame, double width, double top);
double easeInOut(double progress);
// Between the two rectangles: sizes by a constant factor per eased step,
// the centre on a straight line.
QRectF zoomFrame(const QRectF& from, const QRectF& to, double progress);

}  // namespace WorldMap
