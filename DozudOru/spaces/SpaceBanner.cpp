/*
 * Shows one of two picture widgets behind an optional corner control. setSpace() swaps or updates
 * the picture. No layout manages these children, so their geometry is set by hand, both when they
 * are set and on each resize.
 */
#include "DozudOru/spaces/SpaceBanner.h"

#include "DozudOru/world/IslandThumbView.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/Theme.h"

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QLayout>

SpaceBanner::SpaceBanner(ClientSource client, QWidget* parent) : QWidget(parent), client_(std::move(client))
{
    setObjectName(QStringLiteral("spaceItems.banner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SpaceBanner::setSpace(const Space& space, bool pixelIsland)
{
    space_ = space;
    setAccessibleName(SpaceDisplay::displayName(space_));
    // The picture of the other kind goes first, so at most one of the two pointers is set; the
    // code below and the accessors rely on that.
    if (pixelIsland && look_) {
        delete look_;
        look_ = nullptr;
    } else if (!pixelIsland && island_) {
        delete island_;
        island_ = nullptr;
    }
    if (pixelIsland) {
        if (island_) {
            island_->setSpace(space_);
        } else {
            island_ = new IslandThumbView(space_, false, this);
            island_->setObjectName(QStringLiteral("spaceItems.island"));
        }
    } else if (look_) {
        look_->setLook(space_.look);
    } else {
        look_ = new LookImageView(client_, LookOwner::space(space_.id), space_.look, space_.kind, LookSlot::banner, this);
        look_->setObjectName(QStringLiteral("spaceItems.look"));
        look_->setCorner(Theme::Radius::card);
    }
    QWidget* picture = island_ ? static_cast<QWidget*>(island_) : look_;
    picture->setGeometry(rect());
    picture->show();
    // A newly made child lies on top of its siblings, so the picture is lowered to keep the corner
    // control visible.
    picture->lower();
    clipPicture();
}

void SpaceBanner::setCornerControl(QWidget* control)
{
    // The banner owns the control, so the previous one is destroyed here; passing null just
    // removes it.
    delete corner_;
    corner_ = control;
    if (corner_) {
        corner_->setParent(this);
        corner_->show();
        corner_->raise();
        placeCorner();
    }
}

void SpaceBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* picture : {static_cast<QWidget*>(island_), static_cast<QWidget*>(look_)}) {
        if (picture)
            picture->setGeometry(rect());
    }
    clipPicture();
    placeCorner();
}

void SpaceBanner::clipPicture()
{
    // The look rounds its own corners; the island's raster is cut to the band.
    if (!island_ || island_->size().isEmpty())
        return;
    QPainterPath band;
    band.addRoundedRect(QRectF(island_->rect()), Theme::Radius::card, Theme::Radius::card);
    // A mask is a fixed region that does not follow the widget's size, so it is computed again
    // after every change of geometry.
    island_->setMask(QRegion(band.toFillPolygon().toPolygon()));
}

void SpaceBanner::placeCorner()
{
    if (!corner_)
        return;
    const int pad = int(Theme::Space::s);
    // A button whose label is laid out inside it is as large as that label.
    QSize size = corner_->sizeHint();
    // Takes the larger value in each direction: hints of 20 x 30 and 80 x 24 give 80 x 30.
    if (const QLayout* inside = corner_->layout())
        size = size.expandedTo(inside->sizeHint());
    corner_->resize(size);
    // Uses the width just set by resize(). In a banner 400 wide, a control of 80 with a pad of 8
    // would start at 312.
    corner_->move(width() - corner_->width() - pad, pad);
}
