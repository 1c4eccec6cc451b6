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

    // What moves: how far the body is raised (in design units) and
    // whether the eyes are shut.
    struct Pose {
        double bob = 0;
        bool eyesClosed = false;

        bool operator==(const Pose&) const = default;
    };

    // How far the body is raised, and whether the eyes are shut, at `t`
    // seconds since 2001-01-01 UTC.
    static double bob(double t, bool still);
    static bool eyesClosed(double t, bool still);
    static Pose pose(double t, bool still) { return {bob(t, still), eyesClosed(t, still)}; }

    void paint(QPainter& painter, const QSizeF& size, double t = 0, bool still = true) const;
    void paint(QPainter& painter, const QSizeF& size, const Pose& pose) const;

private:
    bool lit_;
};
