#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The mascot beside the first-task guide's bubble: the world atlas's idle
// or waving frame, stretched with hard pixel edges and tilted, whole within
// its frame. Without the atlas or the sprite it stays hidden.
class FirstTaskMascot : public QWidget {
public:
    explicit FirstTaskMascot(QWidget* parent = nullptr);

    void setWaving(bool waving);
    bool hasSprite() const { return !sprite_.isNull(); }
    // The widget's size, which holds the tilted sprite whole.
    static QSize frame();
    // Where the sprite is drawn, in the widget's coordinates.
    QRectF spriteBounds() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage sprite_;
};
