/*
 * Measures and paints a checkable capsule with an optional colour dot before its title. The size
 * hint and the painting use the same spacing constants and font, so a change of the layout has to
 * reach both. The checked state picks the fill, border and text colours, and a missing dot both
 * narrows the capsule and dashes its border.
 */
#include "DozudOru/finance/FinanceInstitutionChip.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace finance_institution_chip {

// [outer 2][pad 12][dot 10][gap 6][title][pad 12][outer 2]; the capsule is
// at least 34 high, with 2 outside it on every side.
constexpr int outer = 2;
constexpr int pad = 12;
constexpr int dot = 10;
constexpr int gap = 6;
constexpr int minHeight = 34;

QFont titleFont()
{
    return TypeScale::font(TypeScale::Style::footnote);
}

}  // namespace finance_institution_chip

FinanceInstitutionChip::FinanceInstitutionChip(const QString& title, std::optional<QColor> dot, QWidget* parent)
    : QAbstractButton(parent), dot_(dot)
{
    setText(title);
    setAccessibleName(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Fixed both ways, so a layout keeps the chip at its size hint, which is the width the painted
    // title needs.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FinanceInstitutionChip::sizeHint() const
{
    using namespace finance_institution_chip;
    const QFontMetrics metrics(titleFont());
    const int lead = dot_ ? dot + gap : 0;
    const int capsule = std::max(minHeight, metrics.height());
    // Without a dot the width is the title's plus 2 * (2 + 12) = 28; a dot adds 10 + 6, making 44.
    // With a font no taller than 34 the height is 34 + 2 * 2 = 38.
    return {2 * (outer + pad) + lead + metrics.horizontalAdvance(text()), capsule + 2 * outer};
}

void FinanceInstitutionChip::paintEvent(QPaintEvent*)
{
    using namespace finance_institution_chip;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(outer, outer, -outer, -outer);
    const bool chosen = isChecked();
    const QPainterPath shape = ContinuousRoundedRect::path(capsule, capsule.height() / 2);
    painter.fillPath(shape, (chosen ? Theme::text() : Theme::surface()).current());
    // The border runs inside the capsule.
    const qreal width = 1;
    QPen pen((chosen ? Theme::text() : Theme::border()).current(), width);
    // Dashes are counted in pen widths: 4 points drawn, 3 left out.
    if (!dot_)
        pen.setDashPattern({4 / width, 3 / width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half its width of 1 is taken off each side to keep the
    // stroke within the capsule.
    const QRectF inner = capsule.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawPath(ContinuousRoundedRect::path(inner, inner.height() / 2));
    if (hasFocus())
        FocusRing::paint(painter, capsule, capsule.height() / 2);
    qreal x = capsule.left() + pad;
    if (dot_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*dot_);
        painter.drawEllipse(QRectF(x, capsule.center().y() - dot / 2.0, dot, dot));
        x += dot + gap;
    }
    painter.setFont(titleFont());
    painter.setPen((chosen ? Theme::background() : Theme::text()).current());
    // The title gets what the size hint reserved for it: in a chip 100 wide with a dot, x is 2 +
    // 12 + 16 = 30 and the width 98 - 12 - 30 = 56, which is 100 - 44.
    painter.drawText(QRectF(x, capsule.top(), capsule.right() - pad - x, capsule.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
