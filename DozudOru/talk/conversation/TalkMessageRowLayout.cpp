#include "DozudOru/talk/conversation/TalkMessageRowLayout.h"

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
    case Kind::end:
    case Kind::upload:
    case Kind::thinking: y_ = 1; break;
    default: layoutLine(entry); break;
    }
    height_ = y_;
}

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
    const QSize size = wrapped(font, entry.text, width_ - 2 * spaceM);
    y_ += spaceXs;
    add(Part::line, QRect((width_ - size.width()) / 2, y_, size.width(), size.height()), entry.text);
    y_ += size.height() + spaceXs;
}

void TalkMessageRowLayout::layoutMessage(const TalkMessageListModel::Entry& entry)
{
    if (entry.dayLabel) {
        const QFont font = captionSemibold();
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

void TalkMessageRowLayout::layoutBubble(const TalkMessageListModel::Entry& entry)
{
    bubble_.emplace(*entry.message, TalkMessageListModel::bubbleContext(entry), width_);
    add(Part::bubble, QRect(0, y_, width_, bubble_->height()));
    y_ += bubble_->height();
}

void TalkMessageRowLayout::layoutExtras(const TalkMessageListModel::Entry& entry)
{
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
        const int acceptW = textWidth(captionSemibold(), accept) + 2 * spaceS;
        const int declineW = textWidth(captionSemibold(), decline) + 2 * spaceS;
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
    QList<QList<int>> lines(1);
    QList<int> widths;
    int used = 0;
    for (int i = 0; i < entry.chips.size(); ++i) {
        const int w = chipWidth(entry.chips[i]);
        widths.append(w);
        if (!lines.last().isEmpty() && used + chipSpacing + w > available) {
            lines.append(QList<int>());
            used = 0;
        }
        used += (lines.last().isEmpty() ? 0 : chipSpacing) + w;
        lines.last().append(i);
    }
    for (const QList<int>& line : std::as_const(lines)) {
        int total = -chipSpacing;
        for (int i : line)
            total += widths[i] + chipSpacing;
        int x = ownPlain ? std::max(0, width_ - total) : inset;
        for (int i : line) {
            add(Part::chip, QRect(x, y_, widths[i], chipHeight), entry.chips[i].emoji, i);
            x += widths[i] + chipSpacing;
        }
        y_ += chipHeight + (&line == &lines.last() ? 0 : chipSpacing);
    }
}

QFont TalkMessageRowLayout::chipEmojiFont()
{
    return TypeScale::font(TypeScale::Style::callout);
}

QFont TalkMessageRowLayout::chipCountFont()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}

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
    const int maxWidth = std::max(80, std::min(bubbleMaxWidth, width_ * 4 / 5));
    const int inner = maxWidth - 2 * spaceM;
    QString head = entry.text;
    if (entry.kind == Kind::recording) {
        head = (entry.video ? QStringLiteral("⏺ ") : QStringLiteral("🎙 ")) + entry.text + QStringLiteral(" · ") +
               L10n::Formatter().time(entry.at);
    }
    const QSize headSize = head.isEmpty() ? QSize() : wrapped(bodyFont(), head, inner);
    QString status;
    if (entry.kind == Kind::outbox)
        status = entry.busy ? L10n::Talk::sending() : L10n::Talk::sendFailed();
    else if (entry.busy)
        status = L10n::Talk::sendingRecording();
    const QString retry = L10n::Talk::sendFailed();
    const QString cancel = L10n::Talk::cancel();
    const QFont foot = footnoteFont();
    int statusWidth = status.isEmpty() ? 0 : textWidth(foot, status);
    if (entry.kind == Kind::recording && entry.noteFailed)
        statusWidth = textWidth(foot, retry) + textWidth(foot, cancel) + 3 * spaceS;
    const int cardWidth = std::min(maxWidth, std::max(headSize.width(), statusWidth) + 2 * spaceM);
    const int x = width_ - cardWidth;
    const int top = y_;
    int y = top + spaceS;
    QList<Piece> inside;
    if (!head.isEmpty()) {
        inside.append({Part::body, QRect(x + spaceM, y, cardWidth - 2 * spaceM, headSize.height()), head});
        y += headSize.height() + spaceXs;
    }
    const int lh = lineHeight(foot);
    if (entry.kind == Kind::recording && entry.noteFailed) {
        const int retryW = textWidth(foot, retry) + spaceS;
        inside.append({Part::retry, QRect(x + cardWidth - spaceM - retryW - textWidth(foot, cancel) - 2 * spaceS, y, retryW, lh), retry});
        inside.append({Part::cancel, QRect(x + cardWidth - spaceM - textWidth(foot, cancel) - spaceS, y, textWidth(foot, cancel) + spaceS, lh), cancel});
        y += lh;
    } else if (!status.isEmpty()) {
        inside.append({Part::status, QRect(x + cardWidth - spaceM - statusWidth, y, statusWidth, lh), status});
        y += lh;
    }
    y += spaceS;
    add(Part::bubble, QRect(x, top, cardWidth, y - top));
    pieces_.append(inside);
    y_ = y + spaceXs;
}
