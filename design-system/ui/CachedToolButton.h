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
    CachedPicture picture_;
};
