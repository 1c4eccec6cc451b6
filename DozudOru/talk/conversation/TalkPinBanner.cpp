/*
 * Paints a clickable two-line banner with a symbol on the left, caption and text in the middle and
 * an optional counter on the right. setPin prepares the strings, and paintEvent lays them out from
 * the current size at each repaint. sizeHint and paintEvent measure with the same fonts and
 * lineGap; change them together, or the lines no longer fit the fixed height.
 */
#include "DozudOru/talk/conversation/TalkPinBanner.h"

#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace talk_pin_banner {

constexpr int gap = int(Theme::Space::s);
constexpr int edge = int(Theme::Space::m);
// Between the caption and the pin's line.
constexpr int lineGap = 2;

QFont captionBold()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

QFont caption()
{
    return TypeScale::font(TypeScale::Style::caption);
}

}  // namespace talk_pin_banner

using talk_pin_banner::caption;
using talk_pin_banner::captionBold;
using talk_pin_banner::edge;
using talk_pin_banner::gap;
using talk_pin_banner::lineGap;

TalkPinBanner::TalkPinBanner(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("talk.pinBanner"));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the banner, while a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TalkPinBanner::setPin(const std::optional<QString>& pinText, int index, int count)
{
    line_ = pinText.value_or(L10n::Talk::pinned());
    // index counts from 0: index 1 with count 3 gives "2/3", while a count of 0 or 1 leaves the
    // counter empty.
    counter_ = count >= 2 ? QStringLiteral("%1/%2").arg(index + 1).arg(count) : QString();
    // This text is not painted, since paintEvent draws line_ itself; it feeds the accessible name.
    setText(L10n::Talk::pinned() + QStringLiteral(": ") + line_);
    setAccessibleName(counter_.isEmpty() ? text() : text() + QStringLiteral(", ") + counter_);
    updateGeometry();
    update();
}

QSize TalkPinBanner::sizeHint() const
{
    const int height = QFontMetrics(captionBold()).height() + lineGap + QFontMetrics(caption()).height();
    // The width is only a small base that the Expanding policy lets a layout stretch; the height
    // is the one that is kept.
    return {edge * 4, height + 2 * gap};
}

void TalkPinBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor back = Theme::surface2().current();
    if (isDown())
        back = back.darker(108);
    painter.fillRect(rect(), back);
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), 0);
    const QFontMetrics bold(captionBold());
    const QFontMetrics plain(caption());
    const int glyph = bold.height();
    SymbolTable::paint(painter, QRectF(edge, (height() - glyph) / 2.0, glyph, glyph), u"pin", Theme::accent().current());
    int right = width() - edge;
    // The counter takes its room first, so a long pin text is shortened instead of running under
    // it.
    if (!counter_.isEmpty()) {
        const int width = plain.horizontalAdvance(counter_);
        painter.setFont(caption());
        painter.setPen(Theme::textMuted().current());
        painter.drawText(QRect(right - width, 0, width, height()), Qt::AlignRight | Qt::AlignVCenter, counter_);
        right -= width + gap;
    }
    const int left = edge + glyph + gap;
    // In a very narrow banner right can fall below left; 0 avoids a negative width.
    const int width = std::max(0, right - left);
    // Centres both lines as one block: with height 52, line heights 16 and 14 and a gap of 2, top
    // is 10 and the second line starts at 28.
    const int top = (height() - bold.height() - lineGap - plain.height()) / 2;
    painter.setFont(captionBold());
    painter.setPen(Theme::accent().current());
    painter.drawText(QRect(left, top, width, bold.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     bold.elidedText(L10n::Talk::pinned(), Qt::ElideRight, width));
    painter.setFont(caption());
    painter.setPen(Theme::text().current());
    // One line: line breaks of the pin's text read as spaces.
    const QString oneLine = QString(line_).replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter.drawText(QRect(left, top + bold.height() + lineGap, width, plain.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     plain.elidedText(oneLine, Qt::ElideRight, width));
}

void TalkPinBanner::changeEvent(QEvent* event)
{
    // The height hint comes from font metrics, so the layout has to ask for it again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}
