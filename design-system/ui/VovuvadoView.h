#pragma once

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/ui/FigureView.h"

// The assistant's mascot, breathing and blinking for as long as it is on
// screen; lit, with a glowing lantern. Its body rises and sinks by whole
// pixels of the screen, so that the frames of its clock between two such
// steps (most of them, at the sizes it is shown) redraw nothing.
class VovuvadoView : public FigureView {
    Q_OBJECT
public:
    explicit VovuvadoView(bool lit, QWidget* parent = nullptr);

    bool isLit() const { return figure_.isLit(); }
    void setLit(bool lit);

    // The pose drawn at `t` in a canvas of `size` on a screen of
    // `pixelRatio` device pixels to a pixel: the figure's own, its bob
    // brought to the nearest whole device pixel.
    static VovuvadoFigure::Pose drawnPose(double t, const QSizeF& size, double pixelRatio);

protected:
    double aspectRatio() const override;
    bool moves() const override { return true; }
    qint64 frameAt(double t) const override;
    void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const override;

private:
    VovuvadoFigure figure_;
};
