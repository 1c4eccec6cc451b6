#pragma once

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/ui/FigureView.h"

// The assistant's mascot, breathing and blinking for two breaths once it
// comes on screen, then resting; lit, with a glowing lantern.
class VovuvadoView : public FigureView {
    Q_OBJECT
public:
    explicit VovuvadoView(bool lit, QWidget* parent = nullptr);

    bool isLit() const { return figure_.isLit(); }
    void setLit(bool lit);

protected:
    double aspectRatio() const override;
    bool moves() const override { return true; }
    std::chrono::milliseconds motionSpan() const override;
    double restingMoment(double t) const override { return VovuvadoFigure::restingMoment(t); }
    void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const override;

private:
    VovuvadoFigure figure_;
};
