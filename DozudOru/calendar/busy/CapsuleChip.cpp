/*
 * Sizes and paints a button from a stored look and an optional colour swatch. The setters store
 * their values, then ask for both a new layout and a repaint. sizeHint and paintEvent read the
 * same padding, font and swatch width, so a change to the geometry in one has to be made in the
 * other too.
 */
#include "DozudOru/calendar/busy/CapsuleChip.h"

#include "design-system/DynamicColor.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace capsule_chip {
constexpr int swatchBreadth = 5;
constexpr int swatchGap = 4;
}  // namespace capsule_chip

CapsuleChip::CapsuleChip(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Look's own default for the text token is null. Painting falls back to this same token, so a
    // later look without one keeps the normal text colour.
    look_.text = &Theme::text();
}

void CapsuleChip::setLook(const Look& look)
{
    look_ = look;
    updateGeometry();
    update();
}

void CapsuleChip::setSwatch(std::optional<QColor> color, int height)
{
    swatch_ = color;
    swatchHeight_ = height;
    updateGeometry();
    update();
}

QFont CapsuleChip::textFont() const
{
    return TypeScale::font(look_.textStyle, look_.weight);
}

int CapsuleChip::swatchWidth() const
{
    // 9 with a swatch (5 + 4), else 0. Painting advances the text by the same sum.
    return swatch_ ? capsule_chip::swatchBreadth + capsule_chip::swatchGap : 0;
}

// [padX][swatch 5][gap 4][text][padX], the text line's height plus padY
// above and below.
QSize CapsuleChip::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    // The taller of text line and swatch decides: a 15-point line, a 12-point swatch and padY 5
    // give 15 + 10 = 25.
    const int height = std::max(metrics.height(), swatch_ ? swatchHeight_ : 0) + 2 * look_.padY;
    return {2 * look_.padX + swatchWidth() + metrics.horizontalAdvance(text()), height};
}

void CapsuleChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-point inset centres the 1-wide outline pen inside the widget, so its outer half is
    // not clipped.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // At height 25 the inset bounds are 24 high, so the default radius is 12.
    const qreal radius = look_.radius.value_or(bounds.height() / 2);
    if (look_.fill) {
        QColor fill = look_.fill->current();
        // Opacity scales the token's own alpha rather than replacing it: 0.5 at opacity 0.5 paints
        // at 0.25.
        fill.setAlphaF(float(fill.alphaF() * look_.fillOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // A chip's fill is its caller's, which can be near the ring's colour:
        // it draws in while the ring shows.
        if (hasFocus())
            painter.drawRoundedRect(FocusRing::fillRect(bounds), FocusRing::fillRadius(radius),
                                    FocusRing::fillRadius(radius));
        else
            painter.drawRoundedRect(bounds, radius, radius);
    }
    if (look_.outline && look_.outlineStyle != Outline::none) {
        QColor line = look_.outline->current();
        line.setAlphaF(float(line.alphaF() * look_.outlineOpacity));
        QPen pen(line, 1);
        if (look_.outlineStyle == Outline::dashed)
            pen.setDashPattern({3, 3});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds, radius, radius);
    }
    int x = look_.padX;
    if (swatch_) {
        const QRectF swatch(x, (height() - swatchHeight_) / 2.0, capsule_chip::swatchBreadth, swatchHeight_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*swatch_);
        painter.drawRoundedRect(swatch, capsule_chip::swatchBreadth / 2.0, capsule_chip::swatchBreadth / 2.0);
        x += swatchWidth();
    }
    painter.setFont(textFont());
    painter.setPen(look_.text ? look_.text->current() : Theme::text().current());
    // Leading text may run to the right edge, while centred text gives up padX there too, so that
    // it sits midway between equal paddings.
    painter.drawText(QRect(x, 0, width() - x - (look_.centred ? look_.padX : 0), height()),
                     (look_.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text());
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), radius + 0.5);
}
