#pragma once

#include "design-system/ui/CachedPicture.h"

#include <QtWidgets/QWidget>

// A pill laid over a scene: the content on one line, padded 12 points at
// the sides and 8 above and below, on a rounded dark (black at 0.6) or
// light (the background colour at 0.88) plate; the content is white on the
// dark plate and in the text colour on the light one.
class OverlayPill : public QWidget {
    Q_OBJECT
public:
    // The plate's corners, which a button made of the pill rings along.
    static constexpr qreal radius = 14;

    OverlayPill(bool dark, QWidget* content, QWidget* parent = nullptr);

    bool isDark() const { return dark_; }
    QWidget* content() const { return content_; }
    // The plate's fill and the content's colour.
    QColor plateColor() const;
    QColor contentColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    bool dark_;
    QWidget* content_;
    CachedPicture plate_;
};
