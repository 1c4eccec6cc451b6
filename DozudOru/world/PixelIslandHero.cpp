/*
 * Sets up a child PixelWorldView once, in the constructor, as a still-standing picture of a single
 * island, and lets a layout without margins stretch it over the whole widget. After that the only
 * work left here is cutting the rounded outline again whenever the size changes.
 */
#include "DozudOru/world/PixelIslandHero.h"

#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/world/PixelWorldView.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QVBoxLayout>

PixelIslandHero::PixelIslandHero(const Space& island, int height, AppData* data, QWidget* parent)
    : QWidget(parent), scene_(new PixelWorldView(this))
{
    // What screen readers are told of the hero: nothing; the scene inside
    // is never reached.
    AccessibleSilence::apply(this);
    setObjectName(QStringLiteral("world.hero"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    scene_->setAttribute(Qt::WA_TransparentForMouseEvents);
    scene_->setFocusPolicy(Qt::NoFocus);
    // The hero's height wins over the scene's own minimum.
    scene_->setMinimumSize(1, 1);
    scene_->setSpaces({island});
    scene_->setShowsControls(false);
    scene_->setCloseUp(true);
    scene_->setBottomInset(0);
    scene_->setDistance(1);
    scene_->setPinchToZoom(false);
    scene_->setAppData(data);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scene_);
}

PixelIslandHero* PixelIslandHero::sample(const QString& id, const QString& kind, int height, AppData* data,
                                         QWidget* parent)
{
    // No island for this id and kind gives a null result, so a caller has to check it before
    // adding the hero to a layout.
    const std::optional<Space> island = IslandsKit::sampleSpace(id, kind);
    return island ? new PixelIslandHero(*island, height, data, parent) : nullptr;
}

void PixelIslandHero::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QPainterPath rounded = ContinuousRoundedRect::path(QRectF(rect()), cornerRadius);
    // A mask is in the widget's own pixels and does not follow a resize, so it is built again from
    // the new rect. toPolygon() rounds the curve to whole pixels, so the edge is a hard one.
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}
