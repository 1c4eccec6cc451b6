#pragma once

#include "ZazorKit/figures/Sketch.h"
#include "api/records/PetTraits.h"

#include <QtGui/QColor>

// Paints one normalised pet in the pet figure's design space (108 × 84
// units, faces to the right) from a handful of shapes: one drawing per kind,
// the coat pattern laid on the body and the accessory hung at the neck.
// Made for one draw and dropped after it.
class PetDrawing {
public:
    PetDrawing(const PetTraits& pet, const Sketch& sketch);

    // The drawing of the pet's kind; any kind without one of its own is a cat.
    void draw() const;

    void cat() const;
    void dog() const;
    void bird() const;
    void rodent() const;
    void rabbit() const;
    void reptile() const;
    void horse() const;
    void farm() const;

    // The coat pattern on the body ellipse; nothing for "plain" or an unknown one.
    void pattern(double cx, double cy, double rx, double ry) const;
    // The accessory at the neck anchor; nothing for "none" or an unknown one.
    void accessory(double ax, double ay) const;

private:
    // The coat shaded by `factor` (1: the coat itself).
    QColor coat(double factor = 1) const;
    // A number as path data text.
    static QString number(double value);
    // Two eyes with their white highlights.
    void eyes(double x1, double x2, double y) const;

    void turtle() const;
    void snake() const;
    void lizard() const;

    PetTraits pet_;
    Sketch sketch_;
    QColor ink_;
    QColor light_;
    QColor pink_;
    QColor honey_;
};
