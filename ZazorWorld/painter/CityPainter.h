#pragma once

#include "ZazorKit/scene/WorldCity.h"
#include "ZazorWorld/painter/WorldPainter.h"
#include "api/records/AvatarTraits.h"
#include "design-system/ColorScheme.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QRegion>

#include <variant>

class QPainter;

// Paints the pixel city around the districts of the spaces map: the grass
// ground with its roads, trees and street lamps in depth order, the lamps'
// light pools at dusk and night, and the cars and walkers. It only paints:
// the layout comes from WorldCity::layout and the phase from
// WorldCity::dayPhase. Boxes and tiles go through the world painter; the
// rest is drawn with the same isometric numbers, unturned (the map's
// painter has no turn). Colours are resolved for the scheme it is given,
// not the current one, so that a map drawn for one appearance keeps it.
// Every operation leaves the painter as it found it.
class CityPainter {
public:
    // A roadside thing, drawn in depth order.
    using Thing = std::variant<WorldCity::Tree, QPointF>;  // a tree, or a lamp at a point

    // The walkers' pictures by symbol ("walker-" and a look number), which
    // the map makes from the walker looks; a missing one leaves the shadow.
    using Symbols = QHash<QString, QImage>;

    // The top of the city ground; the map projects ground points at it.
    static constexpr double groundTop = -2.6;

    CityPainter(WorldCity::DayPhase phase, ColorScheme scheme) : phase(phase), scheme(scheme) {}
    CityPainter(WorldCity::DayPhase phase, ColorScheme scheme, WorldPainter painter)
        : phase(phase), scheme(scheme), painter(painter)
    {
    }

    WorldCity::DayPhase phase;
    ColorScheme scheme;
    WorldPainter painter;

    // The avatar presets that are not animals, in preset order; walker n
    // wears look n modulo their number.
    static const QList<AvatarTraits>& walkerLooks();
    static QString walkerSymbol(qint64 tone);

    void ground(QPainter& context, const WorldCity::Layout& layout) const;
    void things(QPainter& context, const WorldCity::Layout& layout) const;
    void glow(QPainter& context, const WorldCity::Layout& layout) const;
    // `only`: the movers that paint into it, in the painter's logical
    // coordinates (a frame that repaints a part of the view); all of them
    // without it.
    void movers(QPainter& context, const WorldCity::Layout& layout, double time, bool still,
                const Symbols& symbols = {}, const QRegion* only = nullptr) const;
    // One car around the painter's origin, which stands at the car.
    void car(QPainter& context, const WorldCity::Mover& mover) const;
    // The car standing at the plane point `at`, from a picture of it made
    // once for the painter's scale.
    void carPicture(QPainter& context, const WorldCity::Mover& mover, QPointF at) const;
    // The size of a walker's figure, in points.
    static constexpr QSizeF walkerFigure{18, 24};
    void tree(QPainter& context, double x, double y, double size) const;
    void lamp(QPainter& context, double x, double y) const;

    // Where a mover is: the middle of its lane when still.
    static QPointF position(const WorldCity::Mover& mover, double time, bool still);
    // What movers() paints of one car or walker at `time`, in the painter's
    // points (a walker's picture `figure` points large): a frame that moves
    // them paints over no more than these.
    static QRectF carBounds(const WorldCity::Mover& car, double time, bool still);
    // What car() paints around its origin.
    static QRectF carShape(const WorldCity::Mover& car);
    static QRectF walkerBounds(const WorldCity::Mover& walker, double time, bool still, QSizeF figure);
    // The depth-sorted roadside things: trees before lamps at equal depth.
    static QList<Thing> sortedThings(const WorldCity::Layout& layout);
    // The lane dashes of a road: their start offsets along it.
    static QList<double> dashes(const WorldCity::Road& road);
    static QColor headlight(WorldCity::DayPhase phase);
    // The opacity at the centre of a lamp's light pool; 0 when lamps are off.
    static double poolOpacity(WorldCity::DayPhase phase);
};
