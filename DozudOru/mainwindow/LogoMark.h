#pragma once

#include <QtWidgets/QWidget>

class QPainter;

// The application's mark, drawn rather than taken from an image: a thick
// roof chevron in the primary colour over a small diamond in the accent
// colour. It draws a square as large as the shorter side of its rectangle,
// from the top-left corner, so it fits any size; both colours follow the
// light and dark appearance.
class LogoMark : public QWidget {
    Q_OBJECT
public:
    explicit LogoMark(QWidget* parent = nullptr);

    // Draws the mark into the square of side `side` whose top-left corner is
    // `origin`; nothing for a side of zero or less.
    static void paint(QPainter& painter, QPointF origin, qreal side);

    QSize sizeHint() const override { return {64, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
