#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The mascot beside the first-task guide's bubble: the world atlas's idle
// or waving frame, stretched with hard pixel edges, tilted and clipped to
// its frame. Without the atlas or the sprite it stays hidden.
class FirstTaskMascot : public QWidget {
public:
    explicit FirstTaskMascot(QWidget* parent = nullptr);

    void setWaving(bool waving);
    bool hasSprite() const { return !sprite_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage sprite_;
};
