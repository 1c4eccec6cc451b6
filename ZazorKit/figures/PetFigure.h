#pragma once

#include "api/records/PetTraits.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <optional>

class QPainter;

// A pet as a small still vector drawing (PetDrawing). Any look is normalised
// first, so a missing or invalid one shows the standard cat. Two framings:
// the full figure standing on a soft ground shadow, and a portrait without
// the shadow that also shows what rises above the figure (a bird's crest).
class PetFigure {
public:
    explicit PetFigure(const std::optional<PetTraits>& pet, bool portrait = false);

    const PetTraits& pet() const { return pet_; }
    bool isPortrait() const { return portrait_; }
    // The part of the design space the canvas shows.
    QRectF frame() const;
    // Width divided by height of the frame: the canvas's fixed aspect ratio.
    double aspectRatio() const;

    // Fits the frame into a canvas of `size`, centred at one uniform scale.
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    PetTraits pet_;
    bool portrait_;
};
