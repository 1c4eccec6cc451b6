#pragma once

#include "ZazorKit/figures/AvatarFigure.h"
#include "design-system/ui/FigureView.h"

// A person's drawn avatar, with the prop of their presence mode moving at
// most 30 times a second. The prop rests under the desktop's reduce-motion
// setting alone, not while the program merely calms its motion.
class AvatarFigureView : public FigureView {
    Q_OBJECT
public:
    explicit AvatarFigureView(const AvatarTraits& avatar, std::optional<Mood> mood = std::nullopt,
                              std::optional<PresenceMode> mode = std::nullopt, QWidget* parent = nullptr);

    const AvatarFigure& figure() const { return figure_; }
    void setFigure(const AvatarFigure& figure);

protected:
    double aspectRatio() const override;
    bool moves() const override { return figure_.hasProp(); }
    bool standsStill() const override;
    void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const override;

private:
    AvatarFigure figure_;
};
