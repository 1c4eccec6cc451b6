#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QSizeF>
#include <QtGui/QColor>

#include <optional>

class QPainter;
class Sketch;

// A person's avatar as a small vector figure: a human, an animal character
// or a bean, varied by age, hair, accessory and mood, with a prop for what
// the person is doing (AvatarProps). Designed in a box of 120 × 160 units,
// fitted into its canvas by one uniform scale and centred. The avatar is
// normalised when the figure is made, so every style has what it draws.
class AvatarFigure {
public:
    static constexpr QSizeF designSize{120, 160};

    AvatarFigure(const AvatarTraits& avatar, std::optional<Mood> mood = std::nullopt,
                 std::optional<PresenceMode> mode = std::nullopt);

    const AvatarTraits& avatar() const { return avatar_; }
    // Whether a prop is shown, which moves unless the figure is drawn still.
    bool hasProp() const;

    // Draws into a canvas of `size` at `t` seconds since 2001-01-01 UTC;
    // `still` rests every prop in its fixed pose.
    void paint(QPainter& painter, const QSizeF& size, double t = 0, bool still = true) const;

    // Red, green and blue multiplied by `factor`, each capped at 1.
    static QColor shaded(const QColor& color, double factor);

private:
    struct Sizes;
    Sizes sizes() const;

    void drawHuman(const Sketch& sketch) const;
    void drawAnimal(const Sketch& sketch) const;
    void drawBean(const Sketch& sketch) const;
    void drawBackHair(const Sketch& sketch) const;
    void drawFrontHair(const Sketch& sketch) const;
    void drawTorsoAndHands(const Sketch& sketch, const QColor& hands) const;
    void drawEars(const Sketch& sketch) const;
    void drawFace(const Sketch& sketch, double ey, double my, bool blush) const;
    void drawAccessory(const Sketch& sketch, double ay) const;

    QColor hairColor() const;

    AvatarTraits avatar_;
    std::optional<Mood> mood_;
    std::optional<PresenceMode> mode_;
    QColor ink_;
    QColor honey_;
    QColor blush_;
};
