#pragma once

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/ui/FigureView.h"

// The assistant's mascot, breathing and blinking for as long as it is on
// screen; lit, with a glowing lantern. Its body rises and sinks along the
// breath's curve itself, between the screen's pixels too (its edges shade
// with it), so that a small card's mascot, whose whole breath is less than
// a pixel, moves as well; a frame of its clock redraws it only once the
// body has moved by a step of an eighth of a device pixel, or blinked.
// It stands still only under the desktop's reduce-motion setting, not
// while the program merely calms its motion.
class VovuvadoView : public FigureView {
    Q_OBJECT
public:
    explicit VovuvadoView(bool lit, QWidget* parent = nullptr);

    bool isLit() const { return figure_.isLit(); }
    void setLit(bool lit);

    // Which drawing the clock's frame at `t` shows in a canvas of `size` on
    // a screen of `pixelRatio` device pixels to a pixel: the body's height
    // in steps of an eighth of a device pixel, and the eyes. Frames of
    // equal numbers are not redrawn.
    static qint64 drawingAt(double t, const QSizeF& size, double pixelRatio);
    static constexpr double stepsPerPixel = 8;

protected:
    double aspectRatio() const override;
    bool moves() const override { return true; }
    bool standsStill() const override;
    qint64 frameAt(double t) const override;
    void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const override;

private:
    VovuvadoFigure figure_;
};
