#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

// The user's island as pixel art from the world atlas, cut to a rectangle
// of the picture. Without the atlas the view stays empty (its caller's sky
// shows through). Hidden from screen readers: it is decoration.
class IslandArt : public QWidget {
    Q_OBJECT
public:
    IslandArt(std::optional<WidgetSnapshot::Island> island, std::optional<QRect> crop, QWidget* parent = nullptr);

    // The composed picture, cut to where `crop` overlaps it (the whole
    // picture when they do not overlap); none without the atlas.
    static std::optional<QImage> image(const std::optional<WidgetSnapshot::Island>& island,
                                       const std::optional<QRect>& crop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> picture_;
};
