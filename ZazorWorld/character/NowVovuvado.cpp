/*
 * Works out from a column width and a time in seconds where a small walking figure stands, and
 * draws it. travel() gives the room, walks() decides whether that is enough, and pose() turns the
 * time into a place, a step and a direction for paint(). The sprites are the one thing kept
 * between calls.
 */
#include "ZazorWorld/character/NowVovuvado.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace NowVovuvado {

namespace {

constexpr double speed = 12;
constexpr double inset = 8;

// Cut once from the shared atlas and kept; null without the art.
const QImage& sprite(bool step)
{
    static const QImage idle = WorldAtlas::bundled() ? WorldAtlas::bundled()->image(QStringLiteral("vovuvado/idle")) : QImage();
    static const QImage stepping =
        WorldAtlas::bundled() ? WorldAtlas::bundled()->image(QStringLiteral("vovuvado/step")) : QImage();
    return step ? stepping : idle;
}

}  // namespace

double travel(double columnWidth)
{
    // A column 100 wide leaves 68, so dx runs from 8 to 76 and the right edge stops at 94.
    return std::max(columnWidth - width - 14, 0.0);
}

bool walks(double columnWidth, bool still)
{
    return !still && travel(columnWidth) >= 4;
}

Pose pose(double columnWidth, double t, bool still)
{
    if (!walks(columnWidth, still))
        return {};
    const double room = travel(columnWidth);
    Pose out;
    const auto quarter = qint64(std::floor(4 * t));
    out.step = quarter % 2 == 0;
    out.dy = out.step ? -1 : 0;
    // One period is the way there and back; walks() has made sure that room is not 0. With room 60
    // it lasts 10 s: t 7.5 gives f 0.75, so the figure is mirrored at dx 8 + 60 * 0.5 = 38.
    const double period = 2 * room / speed;
    // The second fmod brings a negative t into the range too.
    const double f = std::fmod(std::fmod(t, period) + period, period) / period;
    out.mirrored = f >= 0.5;
    out.dx = inset + room * (out.mirrored ? 2 - 2 * f : 2 * f);
    return out;
}

void paint(QPainter& painter, const QRectF& frame, const Pose& pose)
{
    const QImage& image = sprite(pose.step).isNull() ? sprite(false) : sprite(pose.step);
    if (image.isNull())
        return;
    const QRectF figure(frame.left() + pose.dx, frame.top() + (frame.height() - height) / 2 + pose.dy, width, height);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Mirrors about the figure's own centre line, so it turns without moving.
    if (pose.mirrored) {
        painter.translate(figure.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-figure.center().x(), 0);
    }
    painter.drawImage(figure, image);
    painter.restore();
}

}  // namespace NowVovuvado
