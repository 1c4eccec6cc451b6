#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The mascot beside the first-task guide's bubble: the world atlas's idle
// or waving frame, stretched with hard pixel edges, tilted, moved right and
// cut to a frame narrower than the tilted sprite. Without the atlas or the
// sprite it stays hidden. Screen readers do not meet it.
class FirstTaskMascot : public QWidget {
public:
    explicit FirstTaskMascot(QWidget* parent = nullptr);

    void setWaving(bool waving);
    bool hasSprite() const { return !sprite_.isNull(); }
    // The widget's size: the frame the sprite is cut to.
    static QSize frame();
    // Where the whole tilted sprite would stand, in the widget's
    // coordinates; what falls outside the widget is cut off.
    QRectF spriteBounds() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage sprite_;
};
