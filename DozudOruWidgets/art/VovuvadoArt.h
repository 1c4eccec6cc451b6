#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The mascot, still, at a given height (its width follows its proportions),
// with a "z" over its shoulder while it sleeps: the world atlas's idle
// sprite with hard pixel edges. Without the atlas or that sprite only the
// "z" shows (when asleep), in a frame of the figure's proportions. Hidden
// from screen readers: it is decoration.
class VovuvadoArt : public QWidget {
    Q_OBJECT
public:
    VovuvadoArt(double size, bool sleeping, QWidget* parent = nullptr);

    bool isSleeping() const { return sleeping_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double spriteWidth() const;

    QImage sprite_;
    double size_;
    bool sleeping_;
};
