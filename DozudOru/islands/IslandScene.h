#pragma once

#include "api/records/Space.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// A small still picture of one island as the pixel world draws it (a drawn
// island in its tint without the world's art), with rounded corners. Takes
// no input.
class IslandScene : public QWidget {
    Q_OBJECT
public:
    IslandScene(Space space, int height, qreal radius, QWidget* parent = nullptr);

    const Space& space() const { return space_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Space space_;
    int height_;
    qreal radius_;
    QImage picture_;
    QSize pictureFor_;
};
