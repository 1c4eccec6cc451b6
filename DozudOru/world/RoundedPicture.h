#pragma once

#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtGui/QRegion>

#include <array>
#include <optional>

class QPainter;

// Paints a picture scaled up with hard pixel edges as the fill of a rounded
// rectangle with continuous corners, whose edges are smooth: pixel for
// pixel what filling that shape with the picture as a brush paints. Such a
// fill samples every pixel through the brush's transform and is spread over
// the painter's helper threads; drawn at every frame of a moving picture,
// that was most of the frame's cost. Here the straight parts are drawn as a
// scaled image, in one pass on the painting thread, and each corner from a
// small tile of the picture cut by that corner's coverage, which is worked
// out once for the shape and kept.
class RoundedPicture {
public:
    // `shape`: the rounded rectangle in the painter's coordinates (whole
    // numbers), `radius` its corners'; `target`: where the whole picture
    // lies, scaled; beyond it the picture repeats, as a brush repeats it.
    // Where the picture and a repeat on either side do not cover the shape,
    // or the corners do not fall on whole pixels of the device, the shape
    // is filled with the picture as a brush.
    // Only the parts of the shape that meet `exposed` are drawn (all of it
    // when that is empty): a frame that changed a few rows of a moving
    // picture does not cut the four corners again. `parts` picks the
    // corners' squares, the rest of the shape, or both.
    enum class Parts { whole, inside, corners };
    void paint(QPainter& painter, const QImage& picture, const QRectF& target, const QRect& shape, qreal radius,
               const QRegion& exposed = {}, Parts parts = Parts::whole);

    // The squares at the corners that hold all of their rounding; the rest
    // of the shape is covered whole. Nothing for a shape too small for them.
    static std::optional<std::array<QRect, 4>> cornerSquares(const QRect& shape, qreal radius);

    // Lays an opaque picture, at its own size with its top-left corner at
    // `origin`, rectangle by rectangle of `parts`, each clipped to itself:
    // under a clip of many rectangles (a masked widget's) one copy is done
    // as a fill, line by line, across the painter's helper threads. When
    // `insidePaint` (every part lies in what the paint may change), it is
    // copied straight into the window's pixels wherever it can be.
    static void layParts(QPainter& painter, const QImage& picture, QPoint origin, const QRegion& parts,
                         bool insidePaint);

private:
    // The corners' squares and what the shape covers of each, for one
    // shape, radius and pixel ratio.
    struct Corners {
        QRect shape;
        qreal radius = 0;
        qreal ratio = 0;
        int side = 0;
        std::array<QRect, 4> squares;
        std::array<QImage, 4> coverage;
        std::array<QImage, 4> tiles;
        // What each tile was cut from, for a picture laid at its own size:
        // a corner whose pixels did not change keeps its tile.
        std::array<QImage, 4> cutFrom;
    };
    bool prepare(const QRect& shape, qreal radius, qreal ratio);

    Corners corners_;
};
