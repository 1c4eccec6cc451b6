/*
 * Turns one list entry and a row width into a list of placed rectangles and a total height. The
 * constructor picks a layout by the entry's kind, and each step adds its pieces at the running
 * offset y_ and then moves y_ down by what it used; the final y_ is the height. The order of
 * pieces matters as well, since at() searches from the last one back, so a container has to be
 * added before what lies on it. Widths come from font metrics, so whoever paints a piece needs the
 * same fonts.
 */
#include "DozudOru/talk/conversation/TalkMessageRowLayout.h"

#include "design-system/MonospacedDigits.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QFontMetrics>

using Components::Schemas::TalkMessage;
using Kind = TalkMessageListModel::Kind;

namespace talk_message_row_layout {

constexpr int spaceXs = int(Theme::Space::xs);
constexpr int spaceS = int(Theme::Space::s);
constexpr int spaceM = int(Theme::Space::m);

// The size of a text wrapped within `width`.
QSize wrapped(const QFont& font, const QString& text, int width)
{
    // A width below 1 is raised to 1, as narrow rows can leave nothing after the margins. The
    // height of 100000 is only a bound large enough for the text to wrap freely.
    const QRect box = QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100000),
                                                      Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    return box.size();
}

int lineHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

int textWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

}  // namespace talk_message_row_layout

using namespace talk_message_row_layout;

QFont TalkMessageRowLayout::bodyFont()
{
    return TypeScale::font(TypeScale::Style::body);
}

QFont TalkMessageRowLayout::captionFont()
{
    return TypeScale::font(TypeScale::Style::caption);
}

QFont TalkMessageRowLayout::captionSemibold()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

QFont TalkMessageRowLayout::footnoteFont()
{
    return TypeScale::font(TypeScale::Style::footnote);
}

TalkMessageRowLayout::TalkMessageRowLayout(const TalkMessageListModel::Entry& entry, int width) : width_(width)
{
    switch (entry.kind) {
    case Kind::message: layoutMessage(entry); break;
    case Kind::outbox:
    case Kind::recording: layoutPending(entry); break;
    // These rows are one pixel high and have no pieces, so at() finds nothing in them.
    case Kind::end:
    case Kind::upload:
    case Kind::thinking: y_ = 1; break;
    default: layoutLine(entry); break;
    }
    height_ = y_;
}

// Only records the piece; moving y_ on is left to the caller, which lets several pieces share a
// line.
void TalkMessageRowLayout::add(Part part, const QRect& rect, const QString& text, int chip)
{
    pieces_.append({part, rect, text, chip});
}

const TalkMessageRowLayout::Piece* TalkMessageRowLayout::at(const QPoint& point) const
{
    // Later pieces lie on top (buttons over their card).
    for (auto piece = pieces_.crbegin(); piece != pieces_.crend(); ++piece) {
        if (piece->rect.contains(point))
            return &*piece;
    }
    return nullptr;
}

void TalkMessageRowLayout::layoutLine(const TalkMessageListModel::Entry& entry)
{
    const QFont font = footnoteFont();
    // The button to newer messages leads with its arrow.
    const int symbol = entry.kind == Kind::loadNewer ? lineHeight(font) + spaceXs : 0;
    const QSize size = wrapped(font, entry.text, width_ - 2 * spaceM - symbol);
    y_ += spaceXs;
    // Centres symbol and text as one group. In a row of 300, with a symbol share of 20 and text
    // 120 wide, left is (300 - 120 - 20) / 2 = 80 and the text starts at 100.
    const int left = (width_ - size.width() - symbol) / 2;
    if (symbol > 0)
        add(Part::symbol, QRect(left, y_, lineHeight(font), lineHeight(font)), QStringLiteral("arrow.down"));
    add(Part::line, QRect(left + symbol, y_, size.width(), size.height()), entry.text);
    y_ += size.height() + spaceXs;
}

void TalkMessageRowLayout::layoutMessage(const TalkMessageListModel::Entry& entry)
{
    if (entry.dayLabel) {
        const QFont font = captionSemibold();
        // The label isn't wrapped: the capsule is as wide as its text plus spaceM at each side.
        const int w = textWidth(font, *entry.dayLabel) + 2 * spaceM;
        const int h = lineHeight(font) + 2 * spaceXs;
        y_ += 6;
        add(Part::day, QRect((width_ - w) / 2, y_, w, h), *entry.dayLabel);
        y_ += h + spaceXs;
    }
    if (entry.unreadDivider) {
        const int h = lineHeight(captionSemibold()) + 12;
        add(Part::unread, QRect(0, y_, width_, h), L10n::Talk::unreadDivider());
        y_ += h;
    }
    layoutBubble(entry);
    layoutExtras(entry);
    y_ += spaceXs;
}

// Needs an entry whose message is set, as it is read without a check. The piece spans the whole
// row even when the painted bubble is narrower, so a click beside the bubble still finds it; the
// finer geometry is in bubble_.
void TalkMessageRowLayout::layoutBubble(const TalkMessageListModel::Entry& entry)
{
    bubble_.emplace(*entry.message, TalkMessageListModel::bubbleContext(entry), width_);
    add(Part::bubble, QRect(0, y_, width_, bubble_->height()));
    y_ += bubble_->height();
}

void TalkMessageRowLayout::layoutExtras(const TalkMessageListModel::Entry& entry)
{
    // An own message in a list without an avatar column lines up at the trailing edge. The others,
    // own ones beside avatars included, start 46 in from the left.
    const bool ownPlain = entry.mine && !entry.showsAvatarColumn;
    const int inset = ownPlain ? 0 : avatarInset;
    if (!entry.chips.isEmpty())
        layoutChips(entry, ownPlain, inset);
    if (entry.proposal) {
        y_ += spaceXs;
        const QFont font = captionFont();
        const int h = lineHeight(font) + spaceS;
        const int textW = textWidth(font, *entry.proposal);
        const QString accept = L10n::Talk::Proposal::accept();
        const QString decline = L10n::Talk::Proposal::reject();
        // The answers are buttons in the card's caption font.
        const int acceptW = textWidth(font, accept) + 2 * spaceS;
        const int declineW = textWidth(font, decline) + 2 * spaceS;
        // The two extra gaps stand before each button. With gaps of 8, a text of 150 and buttons
        // of 60 and 70, total is 296. In an own row of 400 the text starts at 104, the buttons at
        // 262 and 330, and the last one ends at 400. The std::max keeps a line that is too wide
        // from starting left of the row.
        const int total = textW + (entry.proposalButtons ? acceptW + declineW + 2 * spaceS : 0);
        int x = ownPlain ? std::max(0, width_ - total) : inset;
        add(Part::proposal, QRect(x, y_, textW, h), *entry.proposal);
        x += textW + spaceS;
        if (entry.proposalButtons) {
            add(Part::accept, QRect(x, y_, acceptW, h), accept);
            add(Part::decline, QRect(x + acceptW + spaceS, y_, declineW, h), decline);
        }
        y_ += h;
    }
}

// The chips flow onto as many lines as the row needs; an own plain
// message's lines keep to the trailing edge.
void TalkMessageRowLayout::layoutChips(const TalkMessageListModel::Entry& entry, bool ownPlain, int inset)
{
    y_ += spaceXs;
    const int available = std::max(1, width_ - inset);
    // Starts with one empty line, so last() is valid from the first chip on.
    QList<QList<int>> lines(1);
    QList<int> widths;
    int used = 0;
    for (int i = 0; i < entry.chips.size(); ++i) {
        const int w = chipWidth(entry.chips[i]);
        widths.append(w);
        // A row of 300 with an inset of 46 has 254 available. Chips of 100, 100 and 60 use 100,
        // then 206, and the third would need 272, so it opens a second line. A chip wider than the
        // whole line stays on the empty line it meets, so no blank line comes before it.
        if (!lines.last().isEmpty() && used + chipSpacing + w > available) {
            lines.append(QList<int>());
            used = 0;
        }
        used += (lines.last().isEmpty() ? 0 : chipSpacing) + w;
        lines.last().append(i);
    }
    for (const QList<int>& line : std::as_const(lines)) {
        // Starting at minus one gap cancels the gap counted after the last chip: two chips of 100
        // give 206.
        int total = -chipSpacing;
        for (int i : line)
            total += widths[i] + chipSpacing;
        int x = ownPlain ? std::max(0, width_ - total) : inset;
        for (int i : line) {
            // The index goes with the piece, so a click can be traced back to its chip in the
            // entry.
            add(Part::chip, QRect(x, y_, widths[i], chipHeight), entry.chips[i].emoji, i);
            x += widths[i] + chipSpacing;
        }
        // The gap goes between lines only, so two lines take 30 + 6 + 30 = 66. The last line is
        // known by its address, which works because the loop holds references into the same list.
        y_ += chipHeight + (&line == &lines.last() ? 0 : chipSpacing);
    }
}

QFont TalkMessageRowLayout::chipEmojiFont()
{
    return TypeScale::font(TypeScale::Style::callout);
}

QFont TalkMessageRowLayout::chipCountFont()
{
    // Digits of one width: a count that changes keeps its chip's width.
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
}

// Three faces take 20 + 2 * (20 - 6) = 48, each after the first showing 14 more. A compact chip
// without known reactors falls back to the count, written in the user's number format.
// layoutChips() breaks lines by this width, so painting must keep to the same fonts and gaps.
int TalkMessageRowLayout::chipWidth(const TalkMessageListModel::Entry::Chip& chip)
{
    int trailing = 0;
    if (chip.compact && !chip.reactors.isEmpty())
        trailing = reactorSide + int(chip.reactors.size() - 1) * (reactorSide - reactorOverlap);
    else
        trailing = textWidth(chipCountFont(), L10n::formattingLocale().toString(chip.count));
    return chipPadding + textWidth(chipEmojiFont(), chip.emoji) + spaceXs + trailing + chipPadding;
}

void TalkMessageRowLayout::layoutPending(const TalkMessageListModel::Entry& entry)
{
    if (entry.kind == Kind::recording)
        layoutRecording(entry);
    else
        layoutOutbox(entry);
    y_ += spaceXs;
}

// An unsent message: its text over its status, bare, at the trailing edge;
// the whole width of the row is its button.
void TalkMessageRowLayout::layoutOutbox(const TalkMessageListModel::Entry& entry)
{
    // Four fifths of the row, held between 80 and 560: a row of 400 gives 320, one of 1000 gives
    // 560, and one of 60 gives 80.
    const int inner = std::max(80, std::min(bubbleMaxWidth, width_ * 4 / 5));
    const int top = y_;
    // The inner pieces are held back because the bubble's height is known only at the end, yet the
    // bubble must be added first to lie under them.
    QList<Piece> inside;
    if (!entry.text.isEmpty()) {
        const QSize size = wrapped(bodyFont(), entry.text, inner);
        inside.append({Part::body, QRect(width_ - size.width(), y_, size.width(), size.height()), entry.text});
        y_ += size.height() + pendingSpacing;
    }
    const QFont foot = footnoteFont();
    const QString status = entry.busy ? L10n::Talk::sending() : L10n::Talk::sendFailed();
    const int statusWidth = textWidth(foot, status);
    inside.append({Part::status, QRect(width_ - statusWidth, y_, statusWidth, lineHeight(foot)), status});
    y_ += lineHeight(foot);
    add(Part::bubble, QRect(0, top, width_, y_ - top));
    pieces_.append(inside);
}

// The voice or video note on its way: its symbol and kind, the time it was
// recorded, then "Sending…" or its two buttons, on a card at the trailing
// edge.
void TalkMessageRowLayout::layoutRecording(const TalkMessageListModel::Entry& entry)
{
    const QFont body = bodyFont();
    const QFont caption = captionFont();
    const QFont foot = footnoteFont();
    const int symbol = lineHeight(body);
    const QString time = L10n::Formatter().time(entry.at);
    const QString retry = L10n::Talk::sendFailed();
    const QString cancel = L10n::Talk::cancel();
    const QString sending = entry.busy ? L10n::Talk::sendingRecording() : QString();
    const int labelWidth = symbol + spaceXs + textWidth(body, entry.text);
    // Three gaps: one inside each button's width and one between the two. This has to match retryW
    // and cancelW below, or the buttons would not fit their card.
    const int buttonsWidth = textWidth(foot, retry) + textWidth(foot, cancel) + 3 * spaceS;
    int contentWidth = std::max(labelWidth, textWidth(caption, time));
    if (entry.busy)
        contentWidth = std::max(contentWidth, textWidth(foot, sending));
    else if (entry.noteFailed)
        contentWidth = std::max(contentWidth, buttonsWidth);
    // The card is as wide as its widest line plus padding, but no wider than the row. Its lines
    // are set from the right edge leftwards.
    const int cardWidth = std::min(width_, contentWidth + 2 * recordingPadding);
    const int right = width_ - recordingPadding;
    const int top = y_;
    int y = top + recordingPadding;
    QList<Piece> inside;
    const int textW = textWidth(body, entry.text);
    inside.append({Part::body, QRect(right - textW, y, textW, symbol), entry.text});
    inside.append({Part::symbol, QRect(right - textW - spaceXs - symbol, y, symbol, symbol),
                   entry.video ? QStringLiteral("video.circle") : QStringLiteral("waveform.circle")});
    y += symbol + recordingSpacing;
    const int timeW = textWidth(caption, time);
    inside.append({Part::time, QRect(right - timeW, y, timeW, lineHeight(caption)), time});
    y += lineHeight(caption);
    const int lh = lineHeight(foot);
    // A note that is neither on its way nor failed has no third line, and its card ends under the
    // time.
    if (entry.busy) {
        y += recordingSpacing;
        const int w = textWidth(foot, sending);
        inside.append({Part::status, QRect(right - w, y, w, lh), sending});
        y += lh;
    } else if (entry.noteFailed) {
        y += recordingSpacing;
        const int cancelW = textWidth(foot, cancel) + spaceS;
        const int retryW = textWidth(foot, retry) + spaceS;
        const int left = right - retryW - spaceS - cancelW;
        inside.append({Part::retry, QRect(left, y, retryW, lh), retry});
        inside.append({Part::cancel, QRect(left + retryW + spaceS, y, cancelW, lh), cancel});
        y += lh;
    }
    y += recordingPadding;
    // Added before the inner pieces, so that at() finds the retry and cancel buttons rather than
    // the card beneath them.
    add(Part::bubble, QRect(width_ - cardWidth, top, cardWidth, y - top));
    pieces_.append(inside);
    y_ = y;
}
