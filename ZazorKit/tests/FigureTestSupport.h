/*
 * Helpers shared by the figure tests: pet traits with defaults, painting into an image, and
 * comparing rectangles.
 */
#pragma once

#include "api/records/PetTraits.h"

#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <functional>

#include <gtest/gtest.h>

namespace figure_test {

// The defaults are the values Pet::normalized falls back to, so a test names only what it varies.
inline PetTraits pet(const char* kind, const char* build, const char* coat = "#8A7B6E", const char* pattern = "plain",
                     const char* accessory = "none", qint64 v = 1)
{
    return {v, kind, build, coat, pattern, accessory};
}

// A transparent image of `size` after `draw` painted on it.
inline QImage drawn(QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so alpha checks and image comparisons need this fill.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

// Rectangles of computed geometry, compared to 1e-9.
inline void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

}  // namespace figure_test
