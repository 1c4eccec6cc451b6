#pragma once

#include "DozudOru/world/map/MapCamera.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

// The spaces map's camera as the user moves it: a settled zoom and shift,
// the live pinch and drag on top of them, the glides back into bounds, into
// a room and out of it, and the placement at home before the user moves
// anything. The zoom is relative to the fit, the zoom at which the map's
// view box fills the view's width. Times are seconds of a clock the owner
// reads; no timers here.
class SpacesMapCamera {
public:
    struct Pose {
        double scale = 1;
        QSizeF offset{0, 0};

        bool operator==(const Pose&) const = default;
    };

    // Where the fit places the map: the rectangle in plane units whose
    // projection is centred vertically (the city's ground, else the first
    // district's land).
    struct Fit {
        QSizeF view;
        QRectF box;
        QRectF home;
        double roomTop = 0;
        // The plot corner of the open room's space, when a room is open;
        // none there while `inside` is set means the space left the map.
        bool inside = false;
        std::optional<QPointF> insideSlot;
    };
    enum class FitResult { nothing, home, framedRoom, roomGone };

    static double fit(double viewWidth, const QRectF& box);
    // At least a third of the smaller of the view and the content stays in
    // sight on each axis.
    static QSizeF clampedOffset(QSizeF offset, double scale, double fit, const QRectF& box, QSizeF view);
    // The settled offset that centres `home` vertically at zoom 1.
    static double homeOffset(const QSizeF& view, const QRectF& box, const QRectF& home);

    MapCamera camera(QSizeF view, const QRectF& box) const;

    double scale() const { return scale_; }
    QSizeF offset() const { return offset_; }
    bool moved() const { return moved_; }
    bool gliding() const { return !glides_.isEmpty(); }
    std::optional<Pose> beforeRoom() const { return beforeRoom_; }
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    void pinchChanged(QPointF anchor, double magnification);
    void pinchEnded(QPointF anchor, double magnification, QSizeF view, const QRectF& box, double now);
    void panChanged(QSizeF translation);
    void panEnded(QSizeF translation, QSizeF view, const QRectF& box, double now);
    // A zoom step at once about a point (wheel, keys): a pinch that starts
    // and ends in one go.
    void zoomBy(QPointF anchor, double factor, QSizeF view, const QRectF& box, double now);

    void glide(Pose target, double now, std::function<void()> done = {});
    // Moves every running glide to `now`; runs completions of those that end.
    void advance(double now);

    // Glides onto the room on the plot at `slot`; `entered` runs when it
    // stands there.
    void openRoom(QPointF slot, const QRectF& box, double width, double roomTop, double now,
                  std::function<void()> entered);
    void roomClosed(double now);
    // Back to the home placement (Escape).
    void reset(QSizeF view, const QRectF& box, const QRectF& home, double now);
    FitResult fitTo(const Fit& fit);

private:
    struct Glide {
        double start = 0;
        Pose from;
        Pose to;
        std::function<void()> done;
    };
    void settleInBounds(QSizeF view, const QRectF& box, double now);

    double scale_ = 1;
    QSizeF offset_{0, 0};
    double pinch_ = 1;
    QPointF pinchAnchor_;
    QSizeF pan_{0, 0};
    std::optional<Pose> beforeRoom_;
    bool moved_ = false;
    bool reduceMotion_ = false;
    QList<Glide> glides_;
};
