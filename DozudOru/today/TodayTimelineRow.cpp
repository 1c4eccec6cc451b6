/*
 * Paints one clickable timeline row in one of two looks, chosen by onBoard_: a tinted list row
 * with a hue bar and a badge capsule, or the plain board row. In both, the badge is laid out first
 * from the trailing edge, and paintTexts gets the room that is left and shortens the title and
 * detail to fit it. sizeHint adds up the same paddings, line gap and font heights that the
 * painting uses, so a change to one has to be made in the other.
 */
#include "DozudOru/today/TodayTimelineRow.h"

#include "DozudOru/islands/IslandCard.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace {

constexpr int barWidth = 3;
constexpr int barGap = 10;
constexpr int lineGap = 2;
constexpr int badgePadX = 8;
constexpr int badgePadY = 4;
// The board's row: its padding, and the gap before its badge.
constexpr int boardPadX = 12;
constexpr int boardPadY = 11;
constexpr int boardGap = 12;

QFont titleFont(bool done)
{
    QFont font = TypeScale::font(TypeScale::Style::body, QFont::Medium);
    font.setStrikeOut(done);
    return font;
}

QFont captionFont(QFont::Weight weight = QFont::Normal)
{
    return TypeScale::font(TypeScale::Style::caption, weight);
}

// The hue is in degrees and is held to 0..359 before the division, so that the result stays below
// 1: 180 gives 0.5, and 400 counts as 359.
QColor hsv(qint64 hue, double saturation, double value, double alpha)
{
    return QColor::fromHsvF(float(std::clamp<qint64>(hue, 0, 359)) / 360.0f, float(saturation), float(value), float(alpha));
}

}  // namespace

TodayTimelineRow::TodayTimelineRow(TodayTimeline::Entry entry, QString detail, qint64 hue, QString badge,
                                   QWidget* parent)
    : QAbstractButton(parent), entry_(std::move(entry)), detail_(std::move(detail)), hue_(hue), badge_(std::move(badge))
{
    setCursor(Qt::PointingHandCursor);
    // The arguments have been moved into the fields by now, so the body reads the fields.
    setAccessibleName(entry_.title);
    setAccessibleDescription(badge_.isEmpty() ? detail_ : detail_ + QStringLiteral(", ") + badge_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Goes one way: nothing here sets onBoard_ back to false.
void TodayTimelineRow::setOnBoard(bool showsDivider)
{
    if (onBoard_ && showsDivider_ == showsDivider)
        return;
    onBoard_ = true;
    showsDivider_ = showsDivider;
    // The board's padding is not the list's, so the layout has to ask for sizeHint again; a
    // repaint alone would keep the old height.
    updateGeometry();
    update();
}

QSize TodayTimelineRow::sizeHint() const
{
    const int pad = onBoard_ ? boardPadY : int(Theme::Space::s);
    const int height = QFontMetrics(titleFont(false)).height() + lineGap + QFontMetrics(captionFont()).height();
    // The vertical policy is Fixed, so a layout gives the row this height. With a 20 pixel title
    // and a 16 pixel caption, a board row comes to 20 + 2 + 16 + 2 * 11 = 60.
    return {240, height + 2 * pad};
}

void TodayTimelineRow::paintBoard(QPainter& painter)
{
    int right = width() - boardPadX;
    if (!badge_.isEmpty()) {
        const QFont font = captionFont(QFont::Bold);
        const int width = QFontMetrics(font).horizontalAdvance(badge_);
        painter.setFont(font);
        painter.setPen(Theme::primary().current());
        painter.drawText(QRect(right - width, 0, width, height()), Qt::AlignRight | Qt::AlignVCenter, badge_);
        // In a row 400 wide, right starts at 388; a badge 40 wide moves it to 336, and the texts
        // run from 12 to there.
        right -= width + boardGap;
    }
    paintTexts(painter, boardPadX, boardPadY, right);
    if (showsDivider_)
        painter.fillRect(QRectF(0, height() - 1, width(), 1), Theme::surface2().current());
}

void TodayTimelineRow::paintTexts(QPainter& painter, int left, int top, int right)
{
    const QFont title = titleFont(entry_.done);
    const QFontMetrics titleMetrics(title);
    painter.setFont(title);
    painter.setPen(Theme::text().current());
    const QRect titleRect(left, top, right - left, titleMetrics.height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(entry_.title, Qt::ElideRight, titleRect.width()));
    const QFont caption = captionFont();
    const QFontMetrics captionMetrics(caption);
    painter.setFont(caption);
    painter.setPen(Theme::textMuted().current());
    // QRect::bottom() is top + height - 1, hence the + 1. With top 11 and a 20 pixel title, bottom
    // is 30 and the detail starts at 33.
    const QRect detailRect(left, titleRect.bottom() + 1 + lineGap, right - left, captionMetrics.height());
    painter.drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                     captionMetrics.elidedText(detail_, Qt::ElideRight, detailRect.width()));
}

void TodayTimelineRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (onBoard_) {
        paintBoard(painter);
    } else {
        paintList(painter);
    }
    // Drawn last, so that the row's fill does not cover the ring.
    if (hasFocus())
        FocusRing::paint(painter, box, Theme::Space::s);
}

void TodayTimelineRow::paintList(QPainter& painter)
{
    const QRectF box = rect();
    painter.setPen(Qt::NoPen);
    // In a card, the row's fill and bar keep to the card's rounded corners.
    painter.setBrush(entry_.done ? Theme::surface().current() : hsv(hue_, 0.6, 0.85, 0.16));
    painter.drawPath(IslandCard::clipped(this, ContinuousRoundedRect::path(box, Theme::Space::s)));
    painter.setBrush(hsv(hue_, 0.55, 0.75, 1));
    QPainterPath bar;
    bar.addRoundedRect(QRectF(0, 0, barWidth, box.height()), 2, 2);
    painter.drawPath(IslandCard::clipped(this, bar));

    const int pad = int(Theme::Space::s);
    int right = width() - int(Theme::Space::m);
    if (!badge_.isEmpty()) {
        const QFont font = captionFont(QFont::DemiBold);
        const QFontMetrics metrics(font);
        const QSize size(metrics.horizontalAdvance(badge_) + 2 * badgePadX, metrics.height() + 2 * badgePadY);
        const QRectF capsule(right - size.width(), (height() - size.height()) / 2.0, size.width(), size.height());
        painter.setBrush(Theme::primary().withOpacity(0.15).current());
        // Half the height as the radius rounds the ends fully. The capsule is filled while the pen
        // is still NoPen; with the text's pen set first it would get an outline.
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setFont(font);
        painter.setPen(Theme::primary().current());
        painter.drawText(capsule, Qt::AlignCenter, badge_);
        right = int(capsule.left()) - int(Theme::Space::m);
    }
    paintTexts(painter, barWidth + barGap, pad, right);
}
