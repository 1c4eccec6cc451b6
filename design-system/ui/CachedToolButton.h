#pragma once

#include "design-system/ui/CachedPicture.h"

#include <QtWidgets/QToolButton>

// A tool button that keeps its drawn face as a picture while nothing it
// shows changes: over a moving scene it is repainted with every frame, and
// laying out its text and icon each time costs far more than copying the
// picture. The face is drawn again when its state (hover, press, focus,
// checked, enabled), text, icon, font, palette, size, pixel ratio or the
// scheme change.
class CachedToolButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

    // How many times the face was drawn.
    int pictureDraws() const { return picture_.draws(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the style reads to draw the face besides its size, ratio
    // and ink, compared at each paint.
    struct Face {
        QString text;
        qint64 icon = 0;
        qint64 palette = 0;
        QFont font;
        int state = 0, features = 0, subControls = 0, activeSubControls = 0, style = 0, arrow = 0, direction = 0;
        QSize iconSize;
        int scheme = 0;
        bool operator==(const Face&) const = default;
    };
    CachedPicture picture_;
    Face face_;
    quint64 faceKey_ = 0;
};
