#pragma once

#include "DozudOru/world/map/SpacesMapScene.h"
#include "design-system/PaintedTexts.h"

#include <QtCore/QRectF>

class QPainter;

// What the spaces map draws over its picture in view points: the turn
// arrows of a raised house, the hints along the top and bottom edges, and
// the guide's mark with its call for attention. Texts are added to `texts`
// when given, with what is painted behind them.
namespace SpacesMapOverlays {

void turnArrow(QPainter& painter, QPointF centre, int delta, ColorScheme scheme);
// A capsule 110 points above the bottom edge.
void bottomHint(QPainter& painter, const QRectF& view, const QString& text, ColorScheme scheme,
                PaintedTexts::List* texts = nullptr);
// A capsule 12 points under the top edge, outlined.
void topHint(QPainter& painter, const QRectF& view, const QString& text, ColorScheme scheme,
             PaintedTexts::List* texts = nullptr);
// The mascot in `figure`, lit after dusk; its badge grows with the zoom.
void guide(QPainter& painter, const QRectF& figure, std::optional<Guide::Attention> attention, double scale,
           const SpacesMapScene& scene, PaintedTexts::List* texts = nullptr);
// The badge's side for a camera scale.
double badgeSide(double scale);

} // namespace SpacesMapOverlays
