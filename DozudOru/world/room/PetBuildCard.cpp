/*
 * Paints a checkable card around a figure widget that it takes as its child and keeps at a fixed
 * size. The layout, set once at construction, decides the card's size, its corner radius and its
 * colours when chosen. setSelected() updates both the state that is painted and the checked state
 * that screen readers are told of.
 */
#include "DozudOru/world/room/PetBuildCard.h"

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

namespace pet_build_card {

constexpr int margin = 4;

}  // namespace pet_build_card

PetBuildCard::PetBuildCard(const QString& objectName, const QString& build, QWidget* figure, PetEditorLayout layout,
                           QWidget* parent)
    : QAbstractButton(parent), figure_(figure), layout_(layout)
{
    setObjectName(objectName);
    if (layout == PetEditorLayout::pixel)
        setAccessibleName(build);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    figure_->setParent(this);
    // The figure covers most of the card; letting the mouse through makes a press on it a press on
    // the card.
    figure_->setAttribute(Qt::WA_TransparentForMouseEvents);
    figure_->setFixedSize(figureSize());
    setFixedSize(sizeHint());
    PaintedFill::declare(this, Theme::surface());
}

QSize PetBuildCard::figureSize() const
{
    return layout_ == PetEditorLayout::pixel ? QSize(40, 40) : QSize(78, 61);
}

// The figure plus 4 on every side: 48 by 48 on the pixel layout, 86 by 69 on the drawn one.
QSize PetBuildCard::sizeHint() const
{
    const int margin = pet_build_card::margin;
    return figureSize() + QSize(2 * margin, 2 * margin);
}

void PetBuildCard::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    setChecked(selected);
    update();
}

void PetBuildCard::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    const int margin = pet_build_card::margin;
    figure_->move(margin, margin);
}

void PetBuildCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fades only what this painter draws; the figure is a child widget and paints itself
    // afterwards.
    if (isDown())
        painter.setOpacity(0.8);
    const bool pixel = layout_ == PetEditorLayout::pixel;
    const double outerRadius = pixel ? 12 : 14;
    // Reached with the keyboard, the card draws itself further in, so that
    // the ring round its edge stands apart from a border of its colour.
    const bool focusRing = FocusRing::shown(*this);
    const QRectF bounds = focusRing ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
    const double radius = focusRing ? FocusRing::fillRadius(outerRadius) : outerRadius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface().current());
    painter.drawRoundedRect(bounds, radius, radius);
    if (!pixel && selected_) {
        painter.setBrush(Theme::primary().withOpacity(0.08).current());
        painter.drawRoundedRect(bounds, radius, radius);
    }
    const double line = selected_ ? 2 : 1;
    const DynamicColor& ring = selected_ ? (pixel ? Theme::text() : Theme::primary()) : Theme::border();
    painter.setPen(QPen(ring.current(), line));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the outline moves in by half its width: 1 for the chosen
    // line of 2, 0.5 for the plain line of 1. Otherwise its outer half would fall outside the
    // bounds.
    painter.drawRoundedRect(bounds.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
    if (focusRing) {
        // Undoes the fading of a pressed card, so that the focus ring keeps its full strength.
        painter.setOpacity(1);
        FocusRing::paint(painter, QRectF(rect()), outerRadius);
    }
}
