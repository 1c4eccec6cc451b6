// The camera arithmetic of the spaces map.

#include "ZazorKit/scene/WorldMap.h"

#include <algorithm>
#include <cmath>

namespace WorldMap {

// Finds the bounds of all the land after projection, plus a margin. A ground point lands at ((x -
// y) * tileX, (x + y) * tileY), so each side of the box comes from its own pair of extremes. Land
// spanning x 0 to 2 and y 0 to 1 reaches from -1 * tileX to 2 * tileX across.
QRectF viewBox(const QList<District>& districts)
{
    // An empty map is laid out with one placeholder district, because first() below needs an
    // element to read.
    const QList<DistrictLayout> laid =
        layout(districts.isEmpty() ? QList<District>{District{QStringLiteral("empty"), {}, 0, {}, {}}} : districts);
    double minX = laid.first().land.left();
    double minY = laid.first().land.top();
    double maxX = laid.first().land.right();
    double maxY = laid.first().land.bottom();
    for (const DistrictLayout& district : laid) {
        minX = std::min(minX, district.land.left());
        minY = std::min(minY, district.land.top());
        maxX = std::max(maxX, district.land.right());
        maxY = std::max(maxY, district.land.bottom());
    }
    const double left = (minX - maxY) * tileX;
    const double top = (minX + minY) * tileY;
    const double right = (maxX - minY) * tileX;
    const double bottom = (maxX + maxY) * tileY;
    return {left - 74, top - 124, right - left + 148, bottom - top + 124 + 76};
}

double clampScale(double scale)
{
    return std::clamp(scale, minScale, maxScale);
}

// Keeps the map point under `at` still on the screen. With camera.x 0, at.x 100 and a ratio of 2,
// the new x is 100 - 100 * 2 = -100.
Camera zoom(const Camera& camera, double factor, QPointF at)
{
    const double scale = clampScale(camera.scale * factor);
    // Taken from the clamped scale, so once the scale sits at a limit the ratio is 1 and the
    // camera does not drift.
    const double ratio = scale / camera.scale;
    return {scale, at.x() - (at.x() - camera.x) * ratio, at.y() - (at.y() - camera.y) * ratio};
}

// Solves screen = offset + projected point * scale for the offset, so that the middle of the plot
// falls on `screenCenter`. The offset must use the clamped scale, since that is the one returned.
Camera camera(QPointF onPlot, QPointF screenCenter, double scale)
{
    const double s = clampScale(scale);
    const double x = onPlot.x() + plot / 2;
    const double y = onPlot.y() + plot / 2;
    return {s, screenCenter.x() - (x - y) * tileX * s, screenCenter.y() - (x + y) * tileY * s};
}

double overviewScale(bool favorite, bool inside)
{
    return favorite && !inside ? 1.12 : 1;
}

QPointF rotate(QPointF point, QPointF around, qint64 turn)
{
    const double dx = point.x() - around.x();
    const double dy = point.y() - around.y();
    // `%` keeps the sign of its left side, so 4 is added and the remainder taken again: -1 becomes
    // 3 and 5 becomes 1.
    switch (((turn % 4) + 4) % 4) {
    case 1:
        return {around.x() + dy, around.y() - dx};
    case 2:
        return {around.x() - dx, around.y() - dy};
    case 3:
        return {around.x() - dy, around.y() + dx};
    default:
        return point;
    }
}

QRectF roomViewBox(QPointF corner)
{
    const QPointF corners[] = {
        WorldMap::point(corner.x(), corner.y(), labelZ),
        WorldMap::point(corner.x() + plot, corner.y(), labelZ),
        WorldMap::point(corner.x(), corner.y() + plot, 0),
        WorldMap::point(corner.x() + plot, corner.y() + plot, 0),
    };
    double minX = corners[0].x();
    double minY = corners[0].y();
    double maxX = minX;
    double maxY = minY;
    for (const QPointF& p : corners) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    return {minX - 26, minY - 54, maxX - minX + 52, maxY - minY + 54 + 48};
}

// Picks the scale and offset that make the room's frame fill `width`, starting from `box` fitted
// to that width. A box 1000 wide, a frame 200 wide and a width of 400 give a scale of 5 and t = 2
// pixels per map unit. The offset brings the frame's left edge to 0 and its top edge to `top`.
CameraPose roomCamera(QPointF slot, const QRectF& box, const QRectF& roomFrame, double width, double top)
{
    // Written as !(x > 0) so that NaN is turned away along with zero and negative widths.
    if (!(width > 0) || !(box.width() > 0) || !(roomFrame.width() > 0))
        return {1, QSizeF(0, 0)};
    const double t = width / roomFrame.width();
    const QPointF at = WorldMap::point(slot.x(), slot.y(), 0);
    return {box.width() / roomFrame.width(),
            QSizeF(-t * (at.x() + roomFrame.left() - box.left()), top - t * (at.y() + roomFrame.top() - box.top()))};
}

double easeInOut(double progress)
{
    if (std::isnan(progress) || progress < 0)
        return 0;
    if (progress >= 1)
        return 1;
    // The two cubic halves mirror each other and meet at 0.5: 0.25 gives 0.0625 and 0.75 gives
    // 0.9375.
    if (progress < 0.5)
        return 4 * progress * progress * progress;
    return 1 - std::pow(2 - 2 * progress, 3) / 2;
}

// Sizes change by a constant factor rather than a constant amount, so the zoom looks even: from
// 100 to 400 the halfway width is 200, not 250. The centre moves in a straight line. The sizes of
// `from` must not be zero, as they divide.
QRectF zoomFrame(const QRectF& from, const QRectF& to, double progress)
{
    const double e = easeInOut(progress);
    const double width = from.width() * std::pow(to.width() / from.width(), e);
    const double height = from.height() * std::pow(to.height() / from.height(), e);
    const QPointF centre = from.center() + e * (to.center() - from.center());
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

}  // namespace WorldMap
