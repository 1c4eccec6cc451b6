#pragma once

#include <QtWidgets/QGraphicsEffect>

#include <functional>

// Draws a widget and its children without colour (each pixel the grey of
// its own lightness) at an opacity of its own, as one piece: the look of
// an entry the user declined, where fading each part apart would let the
// parts show through one another.
class GreyFade : public QGraphicsEffect {
public:
    // What is drawn over the faded picture, in the widget's coordinates,
    // at full opacity.
    using Over = std::function<void(QPainter&)>;

    GreyFade(double opacity, QObject* parent, Over over = {});

protected:
    void draw(QPainter* painter) override;

private:
    double opacity_;
    Over over_;
};
