#pragma once

#include <QtCore/QString>

#include <functional>

// The animated pixels of the island zones the engine does not animate
// itself: a glint on a tyre, bees round an apiary, a windmill's sails...
// Pure: every motion comes from the scene time.
namespace ZoneLifeSpaces {

// Colour texts that follow the island's look.
struct Palette {
    QString honey;
    QString honeyL;
    QString ink;
    QString waterL;
};

// Fills a w × h rectangle at (x, y) with a colour text at an opacity.
using Put = std::function<void(qint64 x, qint64 y, qint64 w, qint64 h, const QString& color, double alpha)>;

// Draws the zone's life relative to its anchor (x, y) through `put`; true
// when the kind is one of the zones drawn here, even when nothing shows at
// this moment.
bool draw(const QString& kind, qint64 x, qint64 y, double t, bool dark, const Palette& palette, const Put& put);

}  // namespace ZoneLifeSpaces
