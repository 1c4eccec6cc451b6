/*
 * Paints a person's row by hand on top of QAbstractButton, which supplies press, focus and
 * keyboard handling. The kind given to the constructor decides whether the row reacts at all.
 * Painting then works inwards from both edges: badge on the left, chevron and caption on the
 * right, and the name in the space between.
 */
#include "DozudOru/talk/info/TalkMemberRow.h"

#include "DozudOru/talk/TalkBadge.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace talk_member_row {

constexpr int spacing = 12;
constexpr int chevron = 12;

}  // namespace talk_member_row

TalkMemberRow::TalkMemberRow(QString id, QString name, std::optional<QString> caption, Kind kind, QWidget* parent)
    : QAbstractButton(parent), id_(std::move(id)), name_(std::move(name)), caption_(std::move(caption)), kind_(kind)
{
    setObjectName(QStringLiteral("talk.info.member.") + id_);
    setText(name_);
    // A screen reader gets name and caption as one text, because the caption is only painted and
    // has no widget of its own.
    setAccessibleName(caption_ ? name_ + QStringLiteral(", ") + *caption_ : name_);
    setFont(TypeScale::font(TypeScale::Style::body));
    const bool presses = kind_ != Kind::still;
    setFocusPolicy(presses ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(presses ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A still row reads like a link but answers no click.
    setAttribute(Qt::WA_TransparentForMouseEvents, !presses);
}

QSize TalkMemberRow::sizeHint() const
{
    // The badge sets the height unless the font is taller; the xs space is added above and below.
    const int height = std::max(badgeSide, fontMetrics().height()) + 2 * int(Theme::Space::xs);
    return QSize(badgeSide + talk_member_row::spacing + fontMetrics().horizontalAdvance(name_) + 80, height);
}

void TalkMemberRow::paintEvent(QPaintEvent*)
{
    using namespace talk_member_row;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    if (kind_ != Kind::still && (underMouse() || isDown() || hasFocus())) {
        QColor hover = Theme::accent().current();
        hover.setAlphaF(isDown() ? 0.14 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(QRectF(area), 8, 8);
    }
    const int xs = int(Theme::Space::xs);
    const QRectF badge(xs, (area.height() - badgeSide) / 2.0, badgeSide, badgeSide);
    TalkBadge::paint(painter, badge, id_, name_);
    // The right end of the free space. Each item drawn there moves it left by its own width plus
    // the spacing, so a link gives up 12 + 12 = 24 pixels before the caption is placed.
    int right = area.right() - xs;
    if (kind_ == Kind::link) {
        SymbolTable::paint(painter, QRectF(right - chevron, (area.height() - chevron) / 2.0, chevron, chevron),
                           u"chevron.right", Theme::textMuted().current());
        right -= chevron + spacing;
    }
    if (caption_) {
        const QFont captionFont = TypeScale::font(TypeScale::Style::caption);
        const int width = QFontMetrics(captionFont).horizontalAdvance(*caption_);
        painter.setFont(captionFont);
        painter.setPen(Theme::textMuted().current());
        painter.drawText(QRect(right - width, 0, width, area.height()), Qt::AlignRight | Qt::AlignVCenter, *caption_);
        right -= width + spacing;
    }
    const int left = int(badge.right()) + spacing;
    painter.setFont(font());
    painter.setPen(Theme::text().current());
    // The name is shortened to what remains. On a very narrow row right can fall below left, and
    // the width is then held at 0.
    painter.drawText(QRect(left, 0, std::max(0, right - left), area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(name_, Qt::ElideRight, std::max(0, right - left)));
    if (FocusRing::shown(*this))
        FocusRing::paint(painter, QRectF(area), 8);
}

void TalkMemberRow::enterEvent(QEnterEvent* event)
{
    // The hover fill is chosen in paintEvent from underMouse(), so the row must be painted again
    // when the pointer enters or leaves.
    update();
    QAbstractButton::enterEvent(event);
}

void TalkMemberRow::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}
