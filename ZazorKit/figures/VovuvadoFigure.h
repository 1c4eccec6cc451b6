#pragma once

#include <QtCore/QSizeF>

class QPainter;

// The assistant's mascot: a round, fluffy creature in a cap holding a small
// lantern, drawn from shapes in a design area of 150 × 156 units. It breathes
// (bobs 1.6 units every 3.2 s) and blinks (0.14 s every 4.2 s); lit, its
// lantern glows. Drawn still it rests with open eyes.
class VovuvadoFigure {
public:
    static constexpr QSizeF designSize{150, 156};

    explicit VovuvadoFigure(bool lit) : lit_(lit) {}

    bool isLit() const { return lit_; }

    // How far the body is raised, and whether the eyes are shut, at `t`
    // seconds since 2001-01-01 UTC.
    static double bob(double t, bool still);
    static bool eyesClosed(double t, bool still);
    // The first moment at or after `t` at which the moving figure is drawn
    // as the still one: between two breaths, eyes open.
    static double restingMoment(double t);

    void paint(QPainter& painter, const QSizeF& size, double t = 0, bool still = true) const;

private:
    bool lit_;
};
