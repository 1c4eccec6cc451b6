/*
 * Paints a checkable row by hand: title over details at the left, an optional badge at the right,
 * and a frame that shows the checked state. The size hint and the painting use the same fonts,
 * gaps and badge size, so a change to the layout has to be made in both. When the row is narrower
 * than its texts they are elided, while the badge keeps its full width.
 */
#include "DozudOru/assistant/view/WakeModelRow.h"

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace wake_model_row {

// Inside the row: the inset on every side, the gap between the texts and
// the badge, and the two lines' gap.
constexpr int inset = int(Theme::Space::m);
constexpr int lineGap = 2;
// Around the badge's word.
constexpr int badgeSide = int(Theme::Space::s);
constexpr int badgeTop = 3;
constexpr double badgeRadius = 8;

// Gives the font together with its metrics, so that the text is measured with the same font it is
// drawn in.
TypeScale::Measured titleFont()
{
    return TypeScale::measured(TypeScale::Style::subheadline, QFont::DemiBold);
}

TypeScale::Measured detailsFont()
{
    return TypeScale::measured(TypeScale::Style::caption);
}

TypeScale::Measured badgeFont()
{
    return TypeScale::measured(TypeScale::Style::caption, QFont::DemiBold);
}

}  // namespace wake_model_row

WakeModelRow::WakeModelRow(const QString& title, const QString& details, std::optional<QString> badge, QWidget* parent)
    : QAbstractButton(parent), details_(details), badge_(std::move(badge))
{
    setText(title);
    setAccessibleName(title);
    // The badge is only painted, so its word is added to the description for screen readers to
    // find.
    setAccessibleDescription(badge_ ? details + QStringLiteral(" · ") + *badge_ : details);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PaintedFill::declare(this, Theme::background());
}

QSize WakeModelRow::badgeSize() const
{
    using namespace wake_model_row;
    // An empty QSize is -1 by -1, so callers test badge_ before they use the width. The height
    // needs no test in sizeHint(), where the larger value wins.
    if (!badge_)
        return {};
    const QFontMetrics metrics = badgeFont().metrics;
    return {metrics.horizontalAdvance(*badge_) + 2 * badgeSide, metrics.height() + 2 * badgeTop};
}

QSize WakeModelRow::sizeHint() const
{
    using namespace wake_model_row;
    const int texts = titleFont().metrics.height() + lineGap + detailsFont().metrics.height();
    const int width = std::max(titleFont().metrics.horizontalAdvance(text()), detailsFont().metrics.horizontalAdvance(details_));
    const QSize badge = badgeSize();
    // The taller of the two text lines and the badge sets the height. With an inset of 12, texts
    // of 18 + 2 + 14 = 34 and a badge of 20, the row is 24 + 34 = 58 high.
    return {2 * inset + width + (badge_ ? inset + badge.width() : 0), 2 * inset + std::max(texts, badge.height())};
}

QSize WakeModelRow::minimumSizeHint() const
{
    // A width of 0 lets a layout squeeze the row below its texts; the height stays fixed.
    return {0, sizeHint().height()};
}

void WakeModelRow::paintEvent(QPaintEvent*)
{
    using namespace wake_model_row;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(0.8);
    const bool chosen = isChecked();
    const double line = chosen ? 2 : 1;
    // A pen draws half its width on either side of the path, so the frame moves in by that half: 1
    // for the chosen row's line of 2. Otherwise the outer half would be clipped at the widget's
    // edge.
    const QRectF frame = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    const double radius = Theme::Radius::card;
    painter.setBrush((chosen ? Theme::accent().withOpacity(0.12) : Theme::background()).current());
    painter.setPen(QPen((chosen ? Theme::accent() : Theme::border()).current(), line));
    painter.drawRoundedRect(frame, radius, radius);
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), radius);
    const QSize badge = badgeSize();
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    const QRect texts = inner.adjusted(0, 0, badge_ ? -(inset + badge.width()) : 0, 0);
    const TypeScale::Measured title = titleFont();
    const TypeScale::Measured details = detailsFont();
    // Centres the two lines as one block: in an inner height of 40, texts of 34 in all start 3
    // below the top.
    const int top = inner.top() + (inner.height() - title.metrics.height() - lineGap - details.metrics.height()) / 2;
    painter.setFont(title.font);
    painter.setPen(Theme::text().current());
    painter.drawText(QRect(texts.left(), top, texts.width(), title.metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     title.metrics.elidedText(text(), Qt::ElideRight, texts.width()));
    painter.setFont(details.font);
    painter.setPen(Theme::textMuted().current());
    painter.drawText(QRect(texts.left(), top + title.metrics.height() + lineGap, texts.width(), details.metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, details.metrics.elidedText(details_, Qt::ElideRight, texts.width()));
    if (!badge_)
        return;
    // QRect::right() is the last pixel inside, one less than left plus width; the added 1 makes
    // the pill end exactly at the inset.
    const QRect pill(inner.right() + 1 - badge.width(), inner.top() + (inner.height() - badge.height()) / 2, badge.width(),
                     badge.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::text().current());
    painter.drawRoundedRect(QRectF(pill), badgeRadius, badgeRadius);
    painter.setFont(badgeFont().font);
    painter.setPen(Theme::background().current());
    painter.drawText(pill, Qt::AlignCenter, *badge_);
}
