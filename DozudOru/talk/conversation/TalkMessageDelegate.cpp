/*
 * Sizes, paints and hit-tests the rows of the conversation's list. Each of these steps builds a
 * TalkMessageRowLayout from the row's entry and width, and the pieces of that layout say what is
 * drawn where and what a click meets. paint() sends messages to paintMessage(), unsent and
 * recording rows to paintPending(), and draws the plain rows itself. Nothing is cached between the
 * steps, so they agree only as long as the entry and the width are the same. Clicks leave as the
 * pressed signal; the delegate acts on none itself.
 */
#include "DozudOru/talk/conversation/TalkMessageDelegate.h"

#include "DozudOru/talk/TalkContactAvatar.h"
#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkRowHighlight.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorButtonStyle.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>

#include <algorithm>

using Kind = TalkMessageListModel::Kind;
using Part = TalkMessageRowLayout::Part;

namespace talk_message_delegate {

// Replaces the colour's own alpha instead of multiplying it.
QColor faded(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& colour)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, colour);
}

}  // namespace talk_message_delegate

using namespace talk_message_delegate;

TalkMessageDelegate::TalkMessageDelegate(const TalkMessageListModel& rows, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows)
{
}

QSize TalkMessageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view may ask before it has a width, so the layout gets at least 1.
    const int width = std::max(1, option.rect.width());
    // A hosted row's height comes from the callback, as its content is not laid out here. Without
    // a callback, or with an answer of 0 or less, the row is 1 high.
    if (TalkMessageListModel::hosted(rows_.entry(index.row()).kind))
        return QSize(width, hostedHeight_ ? std::max(1, hostedHeight_(index.row(), width)) : 1);
    return QSize(width, TalkMessageRowLayout(rows_.entry(index.row()), width).height());
}

void TalkMessageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TalkMessageListModel::Entry& entry = rows_.entry(index.row());
    const TalkMessageRowLayout layout(entry, option.rect.width());
    // Saved and restored because the view hands the same painter on, and the pens, fonts and hints
    // set here would leak into what it draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (entry.kind) {
    case Kind::message: {
        // The row dragged to reply slides towards the leading edge and
        // uncovers the reply arrow at the trailing one.
        const bool swiped = swipeId_ == entry.id;
        const bool current = option.state.testFlag(QStyle::State_HasFocus);
        // Only the painting is shifted: the layout, the arrow and the hit test in editorEvent()
        // keep the row's resting place. An offset of 40 draws the message 40 to the left and
        // leaves the arrow still.
        paintMessage(*painter, option.rect.translated(swiped ? -swipeOffset_ : 0, 0), entry, layout, current);
        if (swiped)
            paintReplyArrow(*painter, replyArrowRect(option.rect, layout));
        break;
    }
    case Kind::outbox:
    case Kind::recording: paintPending(*painter, option.rect, entry, layout); break;
    // Nothing is drawn for these kinds, though their rows still take the height sizeHint() gives.
    case Kind::end:
    case Kind::upload:
    case Kind::thinking: break;
    default:
        for (const auto& piece : layout.pieces()) {
            // A load control that is busy loses the button's colour and reads as muted text until
            // it is done.
            const bool button = (entry.kind == Kind::loadEarlier || entry.kind == Kind::loadNewer) && !entry.busy;
            // The load controls are buttons of no style of their own.
            const QColor ink = entry.kind == Kind::failure ? Theme::danger().current()
                               : button ? ZazorButtonRoles::label(ZazorButtonRole::plain, false).current()
                                        : Theme::textMuted().current();
            const QRect r = piece.rect.translated(option.rect.topLeft());
            if (piece.part == Part::symbol) {
                SymbolTable::paint(*painter, r, piece.text, ink);
                continue;
            }
            painter->setFont(TalkMessageRowLayout::footnoteFont());
            painter->setPen(ink);
            painter->drawText(r, Qt::AlignCenter | Qt::TextWordWrap, piece.text);
        }
        break;
    }
    painter->restore();
}

// Paints the pieces in the order the layout lists them, each moved from row coordinates to the
// place of `rect`, which a swipe may have shifted.
void TalkMessageDelegate::paintMessage(QPainter& painter, const QRect& rect, const TalkMessageListModel::Entry& entry,
                                       const TalkMessageRowLayout& layout, bool current) const
{
    const QPoint origin = rect.topLeft();
    for (const auto& piece : layout.pieces()) {
        const QRect r = piece.rect.translated(origin);
        switch (piece.part) {
        case Part::day:
            // A radius of half the height rounds the ends fully, here and for the chips.
            fillRounded(painter, r, r.height() / 2.0, Theme::surface2().current());
            painter.setFont(TalkMessageRowLayout::captionSemibold());
            painter.setPen(Theme::textMuted().current());
            painter.drawText(r, Qt::AlignCenter, piece.text);
            break;
        case Part::unread: {
            painter.setFont(TalkMessageRowLayout::captionSemibold());
            // The label gets 8 on each side of its text, and the line is drawn in two parts around
            // it. In a row 300 wide, a text of 84 makes a label of 100 and leaves about 100 of
            // line on either side.
            const int textWidth = painter.fontMetrics().horizontalAdvance(piece.text) + 16;
            const QRect label(r.center().x() - textWidth / 2, r.top(), textWidth, r.height());
            const QColor line = faded(Theme::accent().current(), 0.4);
            painter.fillRect(QRect(r.left(), r.center().y(), label.left() - r.left(), 1), line);
            painter.fillRect(QRect(label.right(), r.center().y(), r.right() - label.right(), 1), line);
            painter.setPen(Theme::accent().current());
            painter.drawText(label, Qt::AlignCenter, piece.text);
            break;
        }
        case Part::bubble:
            if (const auto& bubble = layout.bubble()) {
                // The jump's highlight is the one fill behind the whole
                // row; the row the keyboard is on gets a fainter one.
                const double highlight = highlight_ ? highlight_->strength(entry.id) : entry.highlighted ? 1 : 0;
                // The stronger fill wins and the two are not added. At a strength of 0.5 the
                // highlight gives 0.12 and hides the focus fill; at 0.25 it gives 0.06, so a
                // focused row stays at 0.10. Without a highlight object the entry's flag counts as
                // full strength.
                const double fill = std::max(0.24 * highlight, current ? 0.10 : 0.0);
                if (fill > 0)
                    fillRounded(painter, r, 16, faded(Theme::accent().current(), fill));
                // Painted after the fill, which would otherwise cover it. A row whose layout has a
                // bubble must carry its message, as it is dereferenced here.
                TalkBubble::paint(painter, r, *entry.message, TalkMessageListModel::bubbleContext(entry), *bubble);
            }
            break;
        case Part::chip: {
            // The piece holds an index into the entry's chips, so the layout must come from this
            // very entry.
            paintChip(painter, r, entry.chips[piece.chip]);
            break;
        }
        case Part::proposal:
            painter.setFont(TalkMessageRowLayout::captionFont());
            painter.setPen(Theme::text().current());
            painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            break;
        case Part::accept:
        case Part::decline:
            // Ordinary buttons, as the kit draws a push button.
            fillRounded(painter, r, ZazorButtonStyle::cornerRadius,
                        ZazorButtonRoles::fill(ZazorButtonRole::secondary, false).current());
            painter.setFont(TalkMessageRowLayout::captionFont());
            painter.setPen(ZazorButtonRoles::label(ZazorButtonRole::secondary, false).current());
            painter.drawText(r, Qt::AlignCenter, piece.text);
            break;
        default: break;
        }
    }
}

// Places the arrow flush with the row's trailing edge, level with the bubble and not with the
// whole row, which may also hold a day or chips. Without a bubble the row's middle is used.
// QRect::right() is the last pixel inside, hence the 1: a row from 0 with width 300 and a side of
// 30 gives a left of 270, and the arrow ends on pixel 299.
QRect TalkMessageDelegate::replyArrowRect(const QRect& row, const TalkMessageRowLayout& layout)
{
    const int side = TypeScale::size(TypeScale::Style::caption) + 2 * replyArrowPadding;
    int centre = row.center().y();
    for (const auto& piece : layout.pieces())
        if (piece.part == Part::bubble)
            centre = row.top() + piece.rect.center().y();
    return {row.right() + 1 - side, centre - side / 2, side, side};
}

// The reply arrow in the accent on a round patch of the second surface.
void TalkMessageDelegate::paintReplyArrow(QPainter& painter, const QRect& rect)
{
    QPainterPath round;
    round.addEllipse(QRectF(rect));
    painter.fillPath(round, Theme::surface2().current());
    // Taking the padding off again leaves the symbol at the caption's text size.
    SymbolTable::paint(painter, QRectF(rect).adjusted(replyArrowPadding, replyArrowPadding, -replyArrowPadding,
                                                      -replyArrowPadding),
                       u"arrowshape.turn.up.left.fill", Theme::accent().current());
}

// The emoji, then the overlapping faces of its people (each ringed in the
// background colour) or their count.
void TalkMessageDelegate::paintChip(QPainter& painter, const QRect& r,
                                    const TalkMessageListModel::Entry::Chip& chip) const
{
    using Layout = TalkMessageRowLayout;
    fillRounded(painter, r, r.height() / 2.0, chip.mine ? Theme::accent().current() : faded(Theme::accent().current(), 0.14));
    // The count: the primary's foreground on an own chip, the accent on
    // the pale one.
    const QColor ink = chip.mine ? Theme::primaryForeground().current() : Theme::accent().current();
    const QFont emojiFont = Layout::chipEmojiFont();
    painter.setFont(emojiFont);
    painter.setPen(ink);
    // Measured with the emoji font itself, since the faces or the count start right after this
    // width.
    const int emojiWidth = QFontMetrics(emojiFont).horizontalAdvance(chip.emoji);
    const QRect emoji(r.left() + Layout::chipPadding, r.top(), emojiWidth, r.height());
    painter.drawText(emoji, Qt::AlignCenter, chip.emoji);
    // right() is the emoji's last pixel, so 1 more is the first free one: an emoji at 10 with a
    // width of 18 ends on 27, and the gap starts at 28.
    int x = emoji.right() + 1 + int(Theme::Space::xs);
    // A compact chip without known people falls through to the count, so it never shows the emoji
    // alone.
    if (chip.compact && !chip.reactors.isEmpty()) {
        // QRect::center() gives a whole pixel, and the half moves to that pixel's middle: 13
        // becomes 13.5 in a chip 27 high, its exact centre.
        const double top = r.center().y() - Layout::reactorSide / 2.0 + 0.5;
        for (const auto& person : chip.reactors) {
            const QRectF face(x, top, Layout::reactorSide, Layout::reactorSide);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::background().current());
            // The ring is a disc 1.5 larger on each side, painted before its face. As the next
            // face overlaps this one, its disc cuts a clear edge into it.
            painter.drawEllipse(face.adjusted(-1.5, -1.5, 1.5, 1.5));
            TalkContactAvatar::paint(painter, face, person);
            x += Layout::reactorSide - Layout::reactorOverlap;
        }
        return;
    }
    // The emoji font is still set on the painter and must be replaced before the count is drawn.
    painter.setFont(Layout::chipCountFont());
    painter.setPen(ink);
    painter.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     L10n::formattingLocale().toString(chip.count));
}

// Serves both the unsent messages and the recording on its way; the layout decides which pieces a
// row has, and the kind changes only the card and the wrapping of the body.
void TalkMessageDelegate::paintPending(QPainter& painter, const QRect& rect, const TalkMessageListModel::Entry& entry,
                                       const TalkMessageRowLayout& layout) const
{
    const QPoint origin = rect.topLeft();
    for (const auto& piece : layout.pieces()) {
        const QRect r = piece.rect.translated(origin);
        switch (piece.part) {
        case Part::bubble:
            // Only the note on its way sits on a card; an unsent message's
            // lines stand bare, the row its button.
            if (entry.kind == Kind::recording)
                fillRounded(painter, r, 14, Theme::surface2().current());
            break;
        case Part::symbol:
            SymbolTable::paint(painter, r, piece.text, Theme::text().current());
            break;
        case Part::body:
            painter.setFont(TalkMessageRowLayout::bodyFont());
            painter.setPen(Theme::text().current());
            // The note's kind is one line; an unsent text wraps as laid out.
            painter.drawText(r, entry.kind == Kind::recording
                                    ? Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine
                                    : Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere,
                             piece.text);
            break;
        case Part::time:
            painter.setFont(TalkMessageRowLayout::captionFont());
            painter.setPen(Theme::textMuted().current());
            painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, piece.text);
            break;
        case Part::status:
            painter.setFont(TalkMessageRowLayout::footnoteFont());
            // Muted while the entry is busy; otherwise the status reads as an error.
            painter.setPen(entry.busy ? Theme::textMuted().current() : Theme::danger().current());
            painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, piece.text);
            break;
        case Part::retry:
        // Only the words are drawn here; a click on them is told apart by its part in
        // editorEvent().
        case Part::cancel:
            painter.setFont(TalkMessageRowLayout::footnoteFont());
            painter.setPen(ZazorButtonRoles::label(ZazorButtonRole::plain, false).current());
            painter.drawText(r, Qt::AlignCenter, piece.text);
            break;
        default: break;
        }
    }
}

// Turns a left release into the pressed signal with the row, the part, the chip and the point
// inside the piece. With the row at (0, 200) and a piece at (40, 10) in it, a release at (50, 230)
// is (50, 30) in the row and is sent as (10, 20).
bool TalkMessageDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    // Presses, moves and double clicks are reported as unhandled, which leaves them to the view.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const TalkMessageListModel::Entry& entry = rows_.entry(index.row());
    // Laid out again at the painted width, so the piece found is the one the user saw.
    const TalkMessageRowLayout layout(entry, option.rect.width());
    const QPoint point = mouse->position().toPoint() - option.rect.topLeft();
    const TalkMessageRowLayout::Piece* piece = layout.at(point);
    // A release beside the pieces sends no signal and stays unhandled.
    if (!piece)
        return false;
    Q_EMIT pressed(index.row(), piece->part, piece->chip, point - piece->rect.topLeft());
    return true;
}
