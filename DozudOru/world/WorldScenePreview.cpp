/*
 * Shows at most one island in a PixelWorldView that fills the whole widget and has its mouse,
 * focus and controls switched off. Each resize lays the scene out again and cuts the widget's
 * outline anew, since the mask is in widget coordinates.
 */
#include "DozudOru/world/WorldScenePreview.h"

#include "DozudOru/world/PixelWorldView.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtGui/QResizeEvent>

WorldScenePreview::WorldScenePreview(int height, qreal radius, Corners corners, AppData* data, QWidget* parent)
    : QWidget(parent), scene_(new PixelWorldView(this)), height_(height), radius_(radius), corners_(corners)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A picture: clicks and keys pass by. Screen readers are left to the
    // user of the preview (see the header).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    scene_->setAttribute(Qt::WA_TransparentForMouseEvents);
    scene_->setFocusPolicy(Qt::NoFocus);
    scene_->setShowsControls(false);
    scene_->setCloseUp(true);
    scene_->setPinchToZoom(false);
    scene_->setAppData(data);
}

void WorldScenePreview::setSpace(const std::optional<Space>& space)
{
    space_ = space;
    // No island goes on as an empty list, so the one shown before does not stay in the scene.
    scene_->setSpaces(space ? QList<Space>{*space} : QList<Space>());
    scene_->setCurrent(0);
}

QSize WorldScenePreview::sizeHint() const
{
    return {scene_->sizeHint().width(), height_};
}

void WorldScenePreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scene_->setGeometry(rect());
    const QRectF bounds(rect());
    QPainterPath path = ContinuousRoundedRect::path(bounds, radius_);
    if (corners_ == Corners::bottom) {
        // Square top corners: the rounded shape joined with its upper half.
        QPainterPath top;
        // At a height of 200 this rectangle spans 0 to 100: it fills the two top corners and
        // leaves the bottom ones rounded.
        top.addRect(bounds.adjusted(0, 0, 0, -bounds.height() / 2));
        path = path.united(top);
    }
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
