/*
 * Draws one time cell from the look it was built with, which stays the same for the cell's life.
 * Both font helpers feed sizeHint() and paintEvent() alike, so the measured size and the drawn
 * text agree. Painting goes from back to front: tint, frame line, focus ring, then the two lines
 * of text.
 */
#include "DozudOru/booking/setup/BookingPreviewCell.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace booking_preview_cell {

constexpr int padding = 8;
constexpr int lineGap = 2;
constexpr double radius = 12;

}  // namespace booking_preview_cell

using namespace booking_preview_cell;

BookingPreviewCell::BookingPreviewCell(const QString& time, const QString& subtitle, BookingSetupRules::CellLook look,
                                       QWidget* parent)
    : QAbstractButton(parent), time_(time), subtitle_(subtitle), look_(look)
{
    // A button must be checkable before setChecked() has an effect. The drawing goes by look_, not
    // by the checked state.
    setCheckable(true);
    setChecked(look.outlined);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(time + QStringLiteral(", ") + subtitle);
}

QFont BookingPreviewCell::timeFont() const
{
    QFont font = MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    font.setStrikeOut(look_.struckTime);
    return font;
}

QFont BookingPreviewCell::subtitleFont() const
{
    return TypeScale::font(TypeScale::Style::caption2);
}

QSize BookingPreviewCell::sizeHint() const
{
    const QFontMetrics time(timeFont());
    const QFontMetrics subtitle(subtitleFont());
    const int width = std::max(time.horizontalAdvance(time_), subtitle.horizontalAdvance(subtitle_));
    return {width + 2 * padding, time.height() + lineGap + subtitle.height() + 2 * padding};
}

void BookingPreviewCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (look_.faded)
        p.setOpacity(0.5);
    const QColor primary = Theme::primary().current();
    QColor line = look_.outlined ? primary : Theme::textMuted().current();
    if (!look_.outlined)
        line.setAlphaF(line.alphaF() * 0.3);
    const double width = look_.outlined ? 2 : 1;
    // Reached with the keyboard, the cell draws itself further in, so that
    // the ring round its edge stands apart from an outline of its colour.
    const bool ring = FocusRing::shown(*this);
    const QRectF outer = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
    // A stroke lies half on each side of its path, so the frame moves in by half the pen: 1 for
    // the outlined width of 2, 0.5 for the plain width of 1. Otherwise the outer half would be
    // clipped.
    const QRectF frame = outer.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    // Continuous corners, as every booking chip has.
    const QPainterPath shape = ContinuousRoundedRect::path(frame, ring ? FocusRing::fillRadius(radius) : radius);
    if (look_.tinted) {
        QColor tint = primary;
        tint.setAlphaF(tint.alphaF() * 0.12);
        p.fillPath(shape, tint);
    }
    QPen pen(line, width);
    // Qt counts dashes in pen widths, so dividing keeps them 4 units long: 4 × 1 for the thin pen,
    // 2 × 2 for the thick one.
    if (look_.dashed)
        pen.setDashPattern({4 / width, 4 / width});
    p.strokePath(shape, pen);
    if (ring)
        FocusRing::paint(p, QRectF(rect()), radius);

    const QFontMetrics timeMetrics(timeFont());
    // Measured from rect() and not from the inset frame, so the text does not shift when the focus
    // ring appears.
    const QRect text = rect().adjusted(padding, padding, -padding, -padding);
    p.setFont(timeFont());
    p.setPen(Theme::text().current());
    p.drawText(QRect(text.left(), text.top(), text.width(), timeMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               timeMetrics.elidedText(time_, Qt::ElideRight, text.width()));
    const QFontMetrics subtitleMetrics(subtitleFont());
    p.setFont(subtitleFont());
    p.setPen(look_.tinted ? primary : Theme::textMuted().current());
    p.drawText(QRect(text.left(), text.top() + timeMetrics.height() + lineGap, text.width(), subtitleMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, text.width()));
}
