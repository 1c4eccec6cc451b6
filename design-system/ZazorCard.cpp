/*
 * Lays out one content widget inside equal margins and paints a rounded surface with a border
 * behind it. The layout holds the padding and the radius is read at each paint, so setShape() can
 * change both at any time. The card owns its content.
 */
#include "design-system/ZazorCard.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace zazor_card {
constexpr int padding = 16;
} // namespace zazor_card

ZazorCard::ZazorCard(QWidget* content, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), radius_(Theme::Radius::card)
{
    layout_->setContentsMargins(zazor_card::padding, zazor_card::padding, zazor_card::padding,
                                zazor_card::padding);
    layout_->setSpacing(0);
    PaintedFill::declare(this, Theme::surface());
    setContent(content);
}

void ZazorCard::setContent(QWidget* content)
{
    // Without this check, setting the same widget again would delete it and then add the dead
    // pointer.
    if (content_ == content)
        return;
    delete content_;
    content_ = content;
    // addWidget() makes the card the content's parent. With null the margins alone remain, 16 + 16
    // = 32 each way.
    if (content_)
        layout_->addWidget(content_);
    updateGeometry();
}

void ZazorCard::setShape(int padding, double radius)
{
    layout_->setContentsMargins(padding, padding, padding, padding);
    radius_ = radius;
    // The radius affects no geometry, so the repaint has to be asked for here.
    update();
}

void ZazorCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface().current());
    painter.drawPath(ContinuousRoundedRect::path(bounds, radius_));
    // The border's centre line runs half a point inside the edge so that
    // the whole line stays on the widget.
    QPen pen(Theme::border().current(), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The radius shrinks with the inset so that the border stays parallel to the edge: a radius of
    // 8 is drawn as 7.5.
    painter.drawPath(ContinuousRoundedRect::path(bounds.adjusted(0.5, 0.5, -0.5, -0.5),
                                                 radius_ - 0.5));
}

ZazorCard* zazorCard(QWidget* content)
{
    return new ZazorCard(content);
}
