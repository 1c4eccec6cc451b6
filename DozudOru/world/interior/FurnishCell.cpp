/*
 * Paints one selectable cell by hand: a rounded box, a sprite scaled to fit, a name on one line
 * and a use text on up to two. The setters store what paintEvent reads and ask for a repaint. The
 * size hint adds up the same paddings, gaps and font heights that paintEvent lays out with, so the
 * two have to change together.
 */
#include "DozudOru/world/interior/FurnishCell.h"

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace furnish_cell {

constexpr int thumb = 48;
constexpr int padX = 6;
constexpr int padY = 10;
constexpr int gap = 4;
constexpr double radius = 16;

QFont nameFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

QFont useFont()
{
    return TypeScale::font(TypeScale::Style::caption2);
}

}  // namespace furnish_cell

FurnishCell::FurnishCell(QImage sprite, QWidget* parent) : PressButton({}, parent), sprite_(std::move(sprite))
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PaintedFill::declare(this, Theme::surface());
    setRingShape([](const QRectF& bounds) { return FocusRingOverlay::Outline{bounds, furnish_cell::radius}; });
}

void FurnishCell::setTexts(const QString& name, const QString& use)
{
    name_ = name;
    use_ = use;
    // The texts are painted rather than set on the button, so assistive technology gets them from
    // here.
    setAccessibleName(name);
    setAccessibleDescription(use);
    update();
}

void FurnishCell::setSelected(bool selected)
{
    // Painting follows this flag, not the button's checked state, so both are set together. The
    // fill declared below is the one paintEvent uses as its brush.
    selected_ = selected;
    setChecked(selected);
    PaintedFill::declare(this, selected ? Theme::primary().withOpacity(0.16) : Theme::surface());
    update();
}

QSize FurnishCell::sizeHint() const
{
    // The fixed part is 20 + 48 + 8 = 76; with line spacings of 15 and 13, say, the height is 76 +
    // 15 + 26 = 117. Two lines are reserved for the use text even when it is short.
    const int height = furnish_cell::padY * 2 + furnish_cell::thumb + furnish_cell::gap * 2 +
                       QFontMetrics(furnish_cell::nameFont()).lineSpacing() +
                       QFontMetrics(furnish_cell::useFont()).lineSpacing() * 2;
    return {120, height};
}

QSize FurnishCell::minimumSizeHint() const
{
    // Only the width may shrink; a lower height would cut into the second line of the use text.
    return {60, sizeHint().height()};
}

void FurnishCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double line = selected_ ? 2 : 1;
    // Reached with the keyboard, the cell draws itself further in, so that
    // the ring round its edge stands apart from a border of its colour.
    const bool ring = FocusRing::shown(*this);
    const QRectF outer = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
    const double radius = ring ? FocusRing::fillRadius(furnish_cell::radius) : furnish_cell::radius;
    // A pen is centred on its path, so insetting by half its width (1 for the selected line of 2)
    // keeps the outline inside the box.
    const QRectF box = outer.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setPen(QPen((selected_ ? Theme::primary() : Theme::border()).current(), line));
    painter.setBrush(selected_ ? Theme::primary().withOpacity(0.16).current() : Theme::surface().current());
    painter.drawRoundedRect(box, radius, radius);

    // Measured from the full cell, not from the box above, so the contents stay put when the focus
    // ring appears.
    const QRectF inner = QRectF(rect()).adjusted(furnish_cell::padX, furnish_cell::padY, -furnish_cell::padX,
                                                 -furnish_cell::padY);
    const QRectF thumb(inner.left(), inner.top(), inner.width(), furnish_cell::thumb);
    if (!sprite_.isNull()) {
        // In a cell 120 wide the space is 108 by 48, so a 32 by 16 sprite grows threefold to 96 by
        // 48, limited by the height.
        const QSizeF fitted = QSizeF(sprite_.size()).scaled(thumb.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(thumb.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), sprite_);
    }
    painter.setPen(Theme::text().current());
    painter.setFont(furnish_cell::nameFont());
    const QFontMetrics nameMetrics(painter.font());
    const QRectF nameBox(inner.left(), thumb.bottom() + furnish_cell::gap, inner.width(), nameMetrics.lineSpacing());
    painter.drawText(nameBox, Qt::AlignCenter, nameMetrics.elidedText(name_, Qt::ElideRight, int(inner.width())));
    painter.setPen(Theme::textMuted().current());
    painter.setFont(furnish_cell::useFont());
    const QFontMetrics useMetrics(painter.font());
    const QRectF useBox(inner.left(), nameBox.bottom() + furnish_cell::gap, inner.width(), useMetrics.lineSpacing() * 2);
    QString use = use_;
    // Text that wraps into more than two lines is cut to two line widths less three average
    // characters, because wrapping at words leaves lines partly unfilled: at 108 wide and 6 a
    // character, to 198.
    if (useMetrics.boundingRect(useBox.toRect(), Qt::TextWordWrap | Qt::AlignHCenter, use).height() > useBox.height())
        use = useMetrics.elidedText(use, Qt::ElideRight, int(useBox.width() * 2 - useMetrics.averageCharWidth() * 3));
    painter.drawText(useBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, use);
}
