/*
 * Turns gestures, glides and room visits into one scale and offset. Live pinch and pan stay apart
 * until their gesture ends, when they are folded into the settled values and a glide brings an
 * out-of-bounds map back. The owner has to keep calling advance while gliding is true. Gestures
 * and opened rooms set moved_, which stops fitTo from placing the map at home.
 */
#include "DozudOru/world/map/SpacesMapCamera.h"

#include "ZazorKit/scene/WorldMap.h"

#include <algorithm>
#include <cmath>

namespace spaces_map_camera {

// The top of the city's ground, in plane heights.
constexpr double groundTop = -2.6;
// The frame a space's room is drawn in, in picture points about its plot.
const QRectF roomFrame(-136, -126, 272, 286);

} // namespace spaces_map_camera

double SpacesMapCamera::fit(double viewWidth, const QRectF& box)
{
    return box.width() > 0 ? viewWidth / box.width() : 1;
}

QSizeF SpacesMapCamera::clampedOffset(QSizeF offset, double scale, double fit, const QRectF& box, QSizeF view)
{
    // With a view 300 wide and content 600 wide, kw is 100, so the offset may run from -500, where
    // the last 100 points show, to 200, where the first 100 do.
    const double cw = fit * box.width() * scale;
    const double ch = fit * box.height() * scale;
    const double kw = std::min(view.width(), cw) / 3;
    const double kh = std::min(view.height(), ch) / 3;
    return {std::min(std::max(offset.width(), kw - cw), view.width() - kw),
            std::min(std::max(offset.height(), kh - ch), view.height() - kh)};
}

double SpacesMapCamera::homeOffset(const QSizeF& view, const QRectF& box, const QRectF& home)
{
    using spaces_map_camera::groundTop;
    const double f = fit(view.width(), box);
    // Projected y of the ground's far and near corners, the near one with the plate's 0.8 of
    // thickness; both heights have to match MapCityDrawing::ground. A ground of 10 by 10 at the
    // origin spans 41.6 to 214.4; at fit 1, with the box's top at 0 and a view 500 high, the
    // offset is 122.
    const double top = (home.left() + home.top()) * 8 - groundTop * 16;
    const double bottom = (home.right() + home.bottom()) * 8 - (groundTop - 0.8) * 16;
    return std::max(0.0, (view.height() - f * (bottom - top)) * 0.5 - f * (top - box.top()));
}

MapCamera SpacesMapCamera::camera(QSizeF view, const QRectF& box) const
{
    const double f = fit(view.width(), box);
    // Scaling the offset about the anchor keeps the picture point under it in place: anchor 100,
    // offset 40 and pinch 2 give -20. The pan comes on top, unscaled.
    const QPointF a = pinchAnchor_;
    return MapCamera{box, scale_ * pinch_ * f,
                     QSizeF(a.x() - (a.x() - offset_.width()) * pinch_ + pan_.width(),
                            a.y() - (a.y() - offset_.height()) * pinch_ + pan_.height())};
}

void SpacesMapCamera::pinchChanged(QPointF anchor, double magnification)
{
    moved_ = true;
    pinchAnchor_ = anchor;
    pinch_ = magnification;
}

void SpacesMapCamera::pinchEnded(QPointF anchor, double magnification, QSizeF view, const QRectF& box, double now)
{
    moved_ = true;
    const double s0 = scale_;
    const double s1 = std::min(std::max(s0 * magnification, WorldMap::minScale), WorldMap::maxScale);
    // The factor after clamping, not the one asked for: at the largest zoom a further pinch gives
    // 1 and the offset stays put.
    const double k = s0 == 0 ? 1 : s1 / s0;
    offset_ = QSizeF(anchor.x() - (anchor.x() - offset_.width()) * k, anchor.y() - (anchor.y() - offset_.height()) * k);
    scale_ = s1;
    // The pinch is now part of the settled values, so camera must not apply it again.
    pinch_ = 1;
    pinchAnchor_ = {};
    settleInBounds(view, box, now);
}

void SpacesMapCamera::panChanged(QSizeF translation)
{
    moved_ = true;
    pan_ = translation;
}

void SpacesMapCamera::panEnded(QSizeF translation, QSizeF view, const QRectF& box, double now)
{
    moved_ = true;
    offset_ += translation;
    pan_ = QSizeF(0, 0);
    settleInBounds(view, box, now);
}

void SpacesMapCamera::zoomBy(QPointF anchor, double factor, QSizeF view, const QRectF& box, double now)
{
    pinchEnded(anchor, factor, view, box, now);
}

void SpacesMapCamera::settleInBounds(QSizeF view, const QRectF& box, double now)
{
    const QSizeF clamped = clampedOffset(offset_, scale_, fit(view.width(), box), box, view);
    if (clamped != offset_)
        glide({scale_, clamped}, now);
}

void SpacesMapCamera::glide(Pose target, double now, std::function<void()> done)
{
    // Here done runs before glide returns, so callers have to finish their own state first.
    if (reduceMotion_) {
        scale_ = target.scale;
        offset_ = target.offset;
        if (done)
            done();
        return;
    }
    glides_.append(Glide{now, {scale_, offset_}, target, std::move(done)});
}

void SpacesMapCamera::advance(double now)
{
    // Several glides may run at once; each writes the camera at its step and
    // the one that ends last leaves it at its target.
    QList<std::function<void()>> ended;
    for (qsizetype i = 0; i < glides_.size();) {
        const Glide& g = glides_.at(i);
        const double t = std::clamp((now - g.start) / WorldMap::roomGlide, 0.0, 1.0);
        const double p = WorldMap::easeInOut(t);
        const double ratio = g.from.scale == 0 ? 1 : g.to.scale / g.from.scale;
        // The zoom moves by ratio, not by difference: from 1 to 4 it is 2 when p is 0.5.
        scale_ = g.from.scale * std::pow(ratio, p);
        offset_ = g.from.offset + (g.to.offset - g.from.offset) * p;
        if (t >= 1) {
            if (g.done)
                ended.append(g.done);
            glides_.removeAt(i);
        } else {
            ++i;
        }
    }
    // Completions wait until the loop is over because they may start a glide, which would change
    // the list under it.
    for (const auto& done : ended)
        done();
}

void SpacesMapCamera::openRoom(QPointF slot, const QRectF& box, double width, double roomTop, double now,
                               std::function<void()> entered)
{
    const WorldMap::CameraPose pose =
        WorldMap::roomCamera(slot, box, spaces_map_camera::roomFrame, width, roomTop);
    moved_ = true;
    // Saved before the glide, which under reduced motion overwrites the pose at once.
    beforeRoom_ = Pose{scale_, offset_};
    glide({pose.scale, pose.offset}, now, std::move(entered));
}

void SpacesMapCamera::roomClosed(double now)
{
    if (!beforeRoom_)
        return;
    const Pose back = *beforeRoom_;
    beforeRoom_.reset();
    glide(back, now);
}

void SpacesMapCamera::reset(QSizeF view, const QRectF& box, const QRectF& home, double now)
{
    // The completion holds this, so the camera must stay at its address while the glide runs.
    glide({1, QSizeF(0, homeOffset(view, box, home))}, now, [this] { moved_ = false; });
}

SpacesMapCamera::FitResult SpacesMapCamera::fitTo(const Fit& fit)
{
    if (fit.view.width() <= 0 || fit.view.height() <= 100)
        return FitResult::nothing;
    const double h = homeOffset(fit.view, fit.box, fit.home);
    if (fit.inside) {
        if (!fit.insideSlot)
            return FitResult::roomGone;
        // With no earlier pose to return to, closing the room leads home.
        if (!beforeRoom_)
            beforeRoom_ = Pose{1, QSizeF(0, h)};
        const WorldMap::CameraPose pose = WorldMap::roomCamera(*fit.insideSlot, fit.box, spaces_map_camera::roomFrame,
                                                               fit.view.width(), fit.roomTop);
        scale_ = pose.scale;
        offset_ = pose.offset;
        moved_ = true;
        return FitResult::framedRoom;
    }
    // A new fit keeps the place the user chose and does not cut into a glide.
    if (moved_ || gliding())
        return FitResult::nothing;
    offset_ = QSizeF(0, h);
    return FitResult::home;
}
