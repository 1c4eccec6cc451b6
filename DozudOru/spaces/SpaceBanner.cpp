#include "DozudOru/spaces/SpaceBanner.h"

#include "DozudOru/islands/IslandsKit.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

SpaceBanner::SpaceBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("spaceItems.banner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SpaceBanner::setSpace(const Space& space)
{
    space_ = space;
    setAccessibleName(SpaceDisplay::displayName(space_));
    update();
}

void SpaceBanner::setCornerControl(QWidget* control)
{
    delete corner_;
    corner_ = control;
    if (corner_) {
        corner_->setParent(this);
        corner_->show();
        placeCorner();
    }
}

void SpaceBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCorner();
}

void SpaceBanner::placeCorner()
{
    if (!corner_)
        return;
    const int pad = int(Theme::Space::s);
    corner_->adjustSize();
    corner_->move(width() - corner_->width() - pad, pad);
}

void SpaceBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), Theme::Radius::card, Theme::Radius::card);
    const QColor tint = IslandsKit::islandTint(space_);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, tint.lighter(125));
    fill.setColorAt(1, tint);
    painter.fillPath(shape, fill);

    const QString mark = SpaceDisplay::displayIcon(space_).value_or(SpaceDisplay::displayName(space_).left(1).toUpper());
    QFont font = TypeScale::font(TypeScale::Style::largeTitle, QFont::Bold);
    font.setPixelSize(std::max(16, height() / 3));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 230));
    painter.drawText(rect().adjusted(int(Theme::Space::xl), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, mark);
}
