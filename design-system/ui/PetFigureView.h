/*
 * Adapts a PetFigure to FigureView, which asks it for proportions, whether it moves, and the
 * painting itself. All answers come from the one stored figure.
 */
#pragma once

#include "ZazorKit/figures/PetFigure.h"
#include "design-system/ui/FigureView.h"

// A pet's still drawing, full or in the portrait framing.
class PetFigureView : public FigureView {
    Q_OBJECT
public:
    explicit PetFigureView(const std::optional<PetTraits>& pet, bool portrait = false, QWidget* parent = nullptr);

    const PetFigure& figure() const { return figure_; }
    void setFigure(const PetFigure& figure);

protected:
    // Read from the figure on each call, so it can change with setFigure.
    double aspectRatio() const override { return figure_.aspectRatio(); }
    bool moves() const override { return false; }
    void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const override;

private:
    PetFigure figure_;
};
