#pragma once

#include "api/records/PetTraits.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <functional>

namespace figure_test {

inline PetTraits pet(const char* kind, const char* build, const char* coat = "#8A7B6E", const char* pattern = "plain",
                     const char* accessory = "none", qint64 v = 1)
{
    return {v, kind, build, coat, pattern, accessory};
}

// A transparent image of `size` after `draw` painted on it.
inline QImage drawn(QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

}  // namespace figure_test
