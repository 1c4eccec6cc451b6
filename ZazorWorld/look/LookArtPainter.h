#pragma once

#include "ZazorKit/figures/LookPreset.h"
#include "api/records/LookSlot.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

class QPainter;

// The nine drawn looks: a sky gradient with a few flat shapes (sun or moon,
// stars, hills, trees, water, a house, buildings, garden beds), drawn in a
// scene 400 wide and 100 high. A banner shows the whole scene, a thumbnail
// its middle square; either covers the canvas, centred.
namespace LookArtPainter {

struct Scene {
    QString skyTop, skyBottom, far, near, ground, accent;
    bool operator==(const Scene&) const = default;
};

// Every preset's colours.
const Scene& scene(LookPreset preset);
// The part of the scene a slot shows.
QRectF window(LookSlot slot);
// Paints the preset into a canvas of this size at the painter's origin.
void paint(QPainter& painter, LookPreset preset, LookSlot slot, const QSizeF& canvas);

}  // namespace LookArtPainter
