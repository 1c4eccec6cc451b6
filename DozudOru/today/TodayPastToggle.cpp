/*
 * Draws a flat button whose text and chevron are placed by hand, while the style still supplies
 * the background and the padding. The size hints and the placing both ask the style, so the room
 * measured covers the text, the gap and the chevron that painting sets side by side. The turned
 * flag changes only the accessible description and the angle only the picture, so a caller has to
 * set both.
 */
#include "DozudOru/today/TodayPastToggle.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Common.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <algorithm>

namespace today_past_toggle {

// The chevron is a footnote-sized glyph, the text in the subheadline style.
int chevronSize()
{
    return TypeScale::size(TypeScale::Style::footnote);
}

constexpr int gap = int(Theme::Space::s);

}  // namespace today_past_toggle

TodayPastToggle::TodayPastToggle(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFont(TypeScale::font(TypeScale::Style::subheadline));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Matches turned_ being false at the start, since setTurned(false) would return before it set
    // a description.
    setAccessibleDescription(L10n::Common::collapsed());
}

void TodayPastToggle::setTurned(bool turned)
{
    if (turned_ == turned)
        return;
    turned_ = turned;
    setAccessibleDescription(turned_ ? L10n::Common::expanded() : L10n::Common::collapsed());
}

void TodayPastToggle::setAngle(double degrees)
{
    if (angle_ == degrees)
        return;
    angle_ = degrees;
    update();
}

QSize TodayPastToggle::contentSize(int textWidth) const
{
    using namespace today_past_toggle;
    QStyleOptionButton option;
    initStyleOption(&option);
    // The taller of the text line and the chevron sets the height, so a small font does not cut
    // the chevron.
    const QSize content(textWidth + gap + chevronSize(), std::max(fontMetrics().height(), chevronSize()));
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, content, this);
}

QSize TodayPastToggle::sizeHint() const
{
    return contentSize(fontMetrics().horizontalAdvance(text()));
}

// Narrower than its text, the toggle ends the text with an ellipsis.
QSize TodayPastToggle::minimumSizeHint() const
{
    return contentSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")));
}

TodayPastToggle::Geometry TodayPastToggle::geometry() const
{
    using namespace today_past_toggle;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int side = chevronSize();
    // QRect::right() is the last pixel inside, hence the + 1: contents that start at 10 and are
    // 100 wide end at 109, and a chevron 12 wide spans 98 to 110.
    const QRectF chevron(contents.right() + 1 - side, contents.center().y() + 1 - side / 2.0, side, side);
    QRect text = contents;
    text.setRight(int(chevron.left()) - gap);
    return {text, chevron};
}

void TodayPastToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The style draws the flat button's hover, press and focus states; the
    // text and chevron are drawn in their own places.
    QStyleOptionButton option;
    initStyleOption(&option);
    // Left in, the text and icon would be drawn by the style as well as below.
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    const Geometry at = geometry();
    const QColor ink = Theme::textMuted().current();
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(at.text, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, at.text.width()));
    painter.setRenderHint(QPainter::Antialiasing);
    // A painter rotates about its origin, so the origin moves to the chevron's centre and back;
    // the text is already drawn and stays level.
    painter.translate(at.chevron.center());
    painter.rotate(angle_);
    painter.translate(-at.chevron.center());
    SymbolTable::paint(painter, at.chevron, u"chevron.down", ink);
}
