#pragma once

#include "DozudOru/world/map/MapCamera.h"
#include "DozudOru/world/map/SpacesMapScene.h"
#include "ZazorWorld/painter/CityPainter.h"
#include "design-system/PaintedTexts.h"

#include <QtCore/QSizeF>
#include <QtGui/QRegion>

class QPainter;

// The layers of the spaces map, each drawn whole from a scene and a camera,
// bottom to top: the sky with its clouds, the city's ground, the cars and
// walkers, the districts (land, paths, free plots, houses, growth edges,
// residents, boards, lamp glow), the moving markers (dust, task flags) and
// the day's tint over the whole view. The layers that move on a clock
// paint, given `only` (view points), no more than what falls into it: a
// frame of the traffic repaints a few small parts of the view. No widget; the view and the tests
// draw into any painter. The layers with texts add each text they paint,
// with what they painted behind it, to `texts` when given.
namespace SpacesMapPainter {

// The sky moves its clouds on a clock of this step, in seconds.
constexpr double skyStep = 0.05;
void sky(QPainter& painter, QSizeF size, double t, ColorScheme scheme, const QRegion* only = nullptr);
// Where sky() paints its clouds at `t`, in view points.
QList<QRectF> cloudBounds(QSizeF size, double t);
void cityGround(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene);
void cityMovers(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene,
                const QRegion* only = nullptr);
void map(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene,
         PaintedTexts::List* texts = nullptr);
// While the figures move (the scene's spriteMs), what map() leaves out for
// them: the residents' figures; nothing while they stand still.
void movingFigures(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene,
                   const QRegion* only = nullptr);
void markers(QPainter& painter, const MapCamera& camera, const SpacesMapScene& scene,
             PaintedTexts::List* texts = nullptr, const QRegion* only = nullptr);
// Where markers() paints the task flags at the time `t`, in picture points.
QList<QRectF> flagBounds(const SpacesMapScene& scene, double t);
void dayTint(QPainter& painter, QSizeF size, int hour, ColorScheme scheme, const QRegion* only = nullptr);
// Every layer in order.
void all(QPainter& painter, QSizeF size, const MapCamera& camera, const SpacesMapScene& scene);

// The pieces of the district pass, in picture points.
void freeCell(QPainter& painter, double x, double y, ColorScheme scheme);
void space(QPainter& painter, const SpacesMapScene& scene, const Space& space, bool lifted, bool showsName, double x,
           double y, PaintedTexts::List* texts = nullptr);
void edge(QPainter& painter, bool locked, const QRectF& strip, ColorScheme scheme);
// `ground` is the land the resident stands on; `pixel` draws the pixel
// sprite in place of the drawn figure; `figure` false leaves the figure
// out (residentFigure draws it with the clock).
void resident(QPainter& painter, const MapResident& resident, QPointF point, const QColor& ground, ColorScheme scheme,
              bool pixel, PaintedTexts::List* texts = nullptr, bool figure = true);
// The resident's figure alone, at the sprite clock's moment `t` (none: the
// still frame).
void residentFigure(QPainter& painter, const MapResident& resident, QPointF point, bool pixel,
                    std::optional<qint64> t = std::nullopt);
// Where residentFigure draws, in picture points.
QRectF residentFigureRect(QPointF point);
void districtLabel(QPainter& painter, const WorldMap::DistrictLayout& layout, bool isNew, ColorScheme scheme,
                   PaintedTexts::List* texts = nullptr);

// The walkers' figures for the city painter, drawn once for each
// resolution (device pixels per picture point), look and pose of the
// sprite clock's moment `t` (none: the still frame).
const CityPainter::Symbols& walkerSymbols(double resolution, bool pixel, std::optional<qint64> t = std::nullopt);

// The day's wash for an hour: none by day.
std::optional<QColor> tintColor(int hour, ColorScheme scheme);
// An opaque colour under the day's wash.
QColor tinted(const QColor& color, int hour, ColorScheme scheme);

} // namespace SpacesMapPainter
