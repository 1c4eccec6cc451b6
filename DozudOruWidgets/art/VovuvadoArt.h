#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The mascot, still, at a given height (its width follows its proportions),
// with a "z" over its shoulder while it sleeps: the world atlas's idle
// sprite with hard pixel edges, or the drawn figure when the atlas is absent.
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
