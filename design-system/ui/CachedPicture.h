#pragma once

#include <QtGui/QColor>
#include <QtGui/QPixmap>

#include <functional>

class QPainter;

// A picture drawn once into a transparent pixmap at a pixel ratio and kept
// while its size, ratio and colour stay: what is drawn under a moving scene
// or a spinner is repainted with every frame, and drawing its paths again
// each time costs far more than copying the pixmap.
class CachedPicture {
public:
    // The picture of `size` (device-independent) in `colour`, drawn by
    // `draw` in coordinates from (0, 0) when any of them changed.
    const QPixmap& picture(const QSize& size, qreal ratio, const QColor& colour,
                           const std::function<void(QPainter&)>& draw);
    // The same for a picture that also shows what `key` stands for (its
    // owner numbers each text, font, state or scheme it shows anew): drawn
    // again when the key changes too.
    const QPixmap& picture(const QSize& size, qreal ratio, const QColor& colour, quint64 key,
                           const std::function<void(QPainter&)>& draw);
    // How many times the picture was drawn.
    int draws() const { return draws_; }

private:
    QPixmap pixmap_;
    QColor colour_;
    quint64 key_ = 0;
    int draws_ = 0;
};
