/*
 * Paints a selectable chip from the look its owner last gave it. Setting a look stores it, mirrors
 * the selection into the button's checked state and asks for a new layout and paint. Measuring and
 * painting take their font from the same helper, so the text that is measured is the text that is
 * drawn. Fading is kept apart from the look, in the widget's graphics effect.
 */
#include "DozudOru/booking/setup/BookingChip.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/DynamicColor.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>

namespace booking_chip {
constexpr int padX = int(Theme::Space::m);
constexpr int padY = int(Theme::Space::s);
constexpr qreal radius = 12;
}  // namespace booking_chip

BookingChip::BookingChip(const QString& title, Look look, QWidget* parent) : QAbstractButton(parent), look_(look)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // The initialiser only stores the look; this call also makes the button checkable and sets its
    // checked state.
    setLook(look);
}

void BookingChip::setFaded(bool faded)
{
    if (!faded) {
        // Qt deletes the installed effect here, and isFaded() reads false from then on.
        setGraphicsEffect(nullptr);
        return;
    }
    // An effect already in place is kept, so repeated calls build no second one.
    if (graphicsEffect())
        return;
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.5);
    setGraphicsEffect(effect);
}

void BookingChip::setLook(Look look)
{
    look_ = look;
    // Screen readers hear the selection as a checked state.
    setCheckable(true);
    setChecked(look_.on);
    // The selected font is heavier, so a change of selection can change the width sizeHint()
    // returns.
    updateGeometry();
    update();
}

QFont BookingChip::textFont() const
{
    QFont font = look_.on ? TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold)
                          : TypeScale::font(TypeScale::Style::subheadline);
    font.setStrikeOut(look_.struck);
    return font;
}

// [padX][text][padX], the text line's height plus padY above and below.
QSize BookingChip::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    return {2 * booking_chip::padX + metrics.horizontalAdvance(text()), metrics.height() + 2 * booking_chip::padY};
}

void BookingChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1-point stroke lies inside the shape.
    const QPainterPath shape = ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                           booking_chip::radius);
    const QColor primary = Theme::primary().current();
    if (look_.on) {
        QColor fill = primary;
        fill.setAlphaF(0.12f);
        painter.fillPath(shape, fill);
    }
    QColor line = look_.on ? primary : Theme::textMuted().current();
    if (!look_.on)
        line.setAlphaF(0.3f);
    QPen pen(line, 1);
    pen.setMiterLimit(10);
    // Qt counts dashes in pen widths: with this pen of width 1, four points are drawn and four
    // left open.
    if (look_.dashed)
        pen.setDashPattern({4, 4});
    painter.strokePath(shape, pen);
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), booking_chip::radius);
    painter.setFont(textFont());
    painter.setPen(look_.on ? primary : Theme::text().current());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
