/*
 * Measures and draws the rows of the chat list straight from the row data in TalkListItems,
 * without a widget per row. sizeHint sets the height from the same text styles that the paint
 * methods use, so a change of font or spacing has to be made in both. paint draws what the rows
 * share, the highlight and the disabled look, and then hands over to a method for the row's kind.
 * A thread row is laid out from its trailing edge inwards, and the title gets the width that is
 * left.
 */
#include "DozudOru/talk/TalkThreadRowDelegate.h"

#include "DozudOru/talk/TalkBadge.h"
#include "DozudOru/talk/TalkContactAvatar.h"
#include "DozudOru/talk/TalkListItems.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtCore/QPointer>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>

namespace talk_row {

using Kind = TalkListItems::Kind;
using Style = TypeScale::Style;

constexpr int pad = int(Theme::Space::l);
constexpr int gap = int(Theme::Space::m);
// Used both to reserve room beside the title and to draw the marks, so the two stay in step.
constexpr int markSize = 12;

QFont font(Style style, QFont::Weight weight = QFont::Normal)
{
    QFont result = TypeScale::font(style);
    // Normal means "keep the weight of the style", so a style that is heavier by itself cannot be
    // made lighter this way.
    if (weight != QFont::Normal)
        result.setWeight(weight);
    return result;
}

void drawElided(QPainter* painter, const QRect& rect, const QString& text, int flags = Qt::AlignVCenter | Qt::AlignLeft)
{
    // Measures with the font set on the painter, so callers must set the font first; otherwise the
    // text is cut to the wrong width.
    painter->drawText(rect, flags, painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

}  // namespace talk_row

// The item list is kept by reference and must outlive the delegate. The parent should be the item
// view itself: paintThread repaints it when a look arrives.
TalkThreadRowDelegate::TalkThreadRowDelegate(const TalkListItems& items, QObject* parent)
    : QStyledItemDelegate(parent), items_(items)
{
}

QRect TalkThreadRowDelegate::moreRect(const QRect& row)
{
    // Expects the full row rectangle, without side padding. The square is centred on the row's
    // height: with the centre at y 30 it starts at 30 - 22 = 8. Anything that tests for a click on
    // the button has to pass the same rectangle that painting uses.
    return {row.right() - moreSize - int(Theme::Space::xs), row.center().y() - moreSize / 2, moreSize, moreSize};
}

QSize TalkThreadRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TalkListItems::Row& row = items_.row(index.row());
    switch (row.kind) {
    case talk_row::Kind::header:
        return {option.rect.width(), QFontMetrics(talk_row::font(talk_row::Style::footnote)).height()
                                         + int(Theme::Space::l) + int(Theme::Space::xs)};
    case talk_row::Kind::thread: {
        // Two lines of text with 2 pixels between them, the same gap paintThread leaves. The row
        // grows with larger fonts but never gets lower than the picture plus its margins.
        const int text = QFontMetrics(talk_row::font(talk_row::Style::body)).height()
            + QFontMetrics(talk_row::font(talk_row::Style::subheadline)).height() + 2;
        return {option.rect.width(), std::max(pictureSize, text) + 2 * int(Theme::Space::s)};
    }
    case talk_row::Kind::contact:
        return {option.rect.width(), pictureSize + 2 * int(Theme::Space::s)};
    case talk_row::Kind::note:
        return {option.rect.width(), QFontMetrics(talk_row::font(talk_row::Style::footnote)).height()
                                         + 2 * int(Theme::Space::s)};
    case talk_row::Kind::earlier:
        // At least 36 pixels high, so the row stays easy to hit with a small font.
        return {option.rect.width(), std::max(36, QFontMetrics(talk_row::font(talk_row::Style::body)).height()
                                                      + 2 * int(Theme::Space::s))};
    }
    return {};
}

void TalkThreadRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const TalkListItems::Row& row = items_.row(index.row());
    // Headers and notes get no highlight under the mouse or when selected.
    const bool interactive = row.kind == talk_row::Kind::thread || row.kind == talk_row::Kind::contact
                             || row.kind == talk_row::Kind::earlier;
    if (interactive && (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))) {
        QColor highlight = Theme::primary().current();
        // Selection outranks hover: a selected row under the mouse keeps the stronger tint.
        highlight.setAlphaF(option.state & QStyle::State_Selected ? 0.14 : 0.07);
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect).adjusted(Theme::Space::xs, 1, -Theme::Space::xs, -1), 8, 8);
        painter->fillPath(path, highlight);
    }
    // Set after the highlight is filled, so only the content drawn from here on is dimmed;
    // restore() at the end brings the opacity back for the next row.
    if (!(option.state & QStyle::State_Enabled))
        painter->setOpacity(0.5);
    const QRect rect = option.rect.adjusted(talk_row::pad, 0, -talk_row::pad, 0);
    switch (row.kind) {
    case talk_row::Kind::thread:
        // Gets the unpadded rectangle, because moreRect counts from the real edge of the row. The
        // other kinds get the padded one.
        paintThread(painter, option.rect, index.row());
        break;
    case talk_row::Kind::contact:
        paintContact(painter, rect, index.row());
        break;
    case talk_row::Kind::header:
    case talk_row::Kind::note:
        paintText(painter, rect, index.row());
        break;
    case talk_row::Kind::earlier:
        // A button of no style of its own, centred in its row.
        painter->setFont(talk_row::font(talk_row::Style::body));
        painter->setPen(ZazorButtonRoles::label(ZazorButtonRole::plain, false).current());
        talk_row::drawElided(painter, rect, row.text, Qt::AlignCenter);
        break;
    }
    painter->restore();
}

// Needs a row whose thread is set, as it is dereferenced unchecked. `right` is a moving limit: it
// starts left of the "more" button, moves further left past the unread count, and then bounds the
// time and the preview.
void TalkThreadRowDelegate::paintThread(QPainter* painter, const QRect& full, int index) const
{
    const TalkListItems::Row& row = items_.row(index);
    const TalkThreadFace& face = row.face;
    const auto& thread = *row.thread;
    const QRect rect = full.adjusted(talk_row::pad, 0, 0, 0);
    const QRectF picture(rect.left(), rect.center().y() - pictureSize / 2.0, pictureSize, pictureSize);
    switch (face.picture) {
    case TalkThreadFace::Picture::saved: {
        QPainterPath circle;
        circle.addEllipse(picture);
        painter->fillPath(circle, Theme::primary().current());
        const double side = 18;
        SymbolTable::paint(*painter, QRectF(picture.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                           u"bookmark.fill", Theme::primaryForeground().current());
        break;
    }
    case TalkThreadFace::Picture::look: {
        const bool circle = thread.kind == Components::Schemas::TalkThreadKind::circle;
        // The face picks this picture only when the matching id is present, so the empty fallbacks
        // merely satisfy the types.
        const LookOwner owner = circle ? LookOwner::circle(thread.circleId.value_or(QString()))
                                       : LookOwner::space(thread.spaceId.value_or(QString()));
        // The service's record of the look, in the form the look view reads.
        const std::optional<::Look> look =
            thread.look ? std::optional<::Look>(::Look::fromJson(thread.look->toJson())) : std::nullopt;
        // Draws at once with what is at hand; an uploaded image that comes later shows on the
        // repaint asked for below.
        LookImageView::paint(*painter, picture, look, std::nullopt, LookSlot::thumb, lookRadius);
        const std::optional<ZazorClient> client =
            client_ && LookImageView::imageKeyOf(look, LookSlot::thumb) ? client_() : std::nullopt;
        if (client) {
            // The answer may come after the list is gone, so the callback holds a guarded pointer.
            // If the parent is not an item view the pointer is null and no repaint follows.
            const QPointer<QAbstractItemView> list = qobject_cast<QAbstractItemView*>(parent());
            LookImageView::fetch(*client, owner, look, LookSlot::thumb, parent(), [list] {
                if (list)
                    list->viewport()->update();
            });
        }
        break;
    }
    case TalkThreadFace::Picture::contact:
        TalkContactAvatar::paint(*painter, picture, thread.peer);
        break;
    case TalkThreadFace::Picture::badge:
        TalkBadge::paint(*painter, picture, thread.id, thread.title);
        break;
    }

    // The "more" button, then the unread count, from the trailing edge.
    const QRect more = moreRect(full);
    // The inset of 14 on each side leaves a 16 pixel symbol inside the 44 pixel square.
    SymbolTable::paint(*painter, QRectF(more).adjusted(14, 14, -14, -14), u"ellipsis", Theme::textMuted().current());
    int right = more.left() - int(Theme::Space::xs);
    const int left = int(picture.right()) + talk_row::gap;
    const QFont bodyFont = talk_row::font(talk_row::Style::body, QFont::DemiBold);
    const QFont previewFont = talk_row::font(talk_row::Style::subheadline);
    const int lineHeight = QFontMetrics(bodyFont).height();
    // Centres the two lines and their gap as one block on the row.
    const int top = rect.center().y() - (lineHeight + QFontMetrics(previewFont).height() + 2) / 2;

    if (!face.unread.isEmpty()) {
        QFont countFont = talk_row::font(talk_row::Style::caption2, QFont::Bold);
        const QFontMetrics metrics(countFont);
        // A text 7 pixels wide would give 19, so it is raised to 20 and the capsule is a circle; a
        // text 22 pixels wide gives 34.
        const int width = std::max(20, metrics.horizontalAdvance(face.unread) + 12);
        const QRectF capsule(right - width, rect.center().y() - 10, width, 20);
        QPainterPath path;
        path.addRoundedRect(capsule, 10, 10);
        // A muted chat still shows its count, but in quiet colours.
        painter->fillPath(path, face.muted ? Theme::surface2().current() : Theme::accent().current());
        painter->setFont(countFont);
        painter->setPen(face.muted ? Theme::textMuted().current() : QColor(Qt::white));
        painter->drawText(capsule, Qt::AlignCenter, face.unread);
        // Without a count this step is skipped, and the time and preview reach up to the "more"
        // button.
        right = int(capsule.left()) - int(Theme::Space::s);
    }

    // Title line: title, marks, then the time at the end.
    const QFont timeFont = talk_row::font(talk_row::Style::caption);
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(face.time);
    const QRect timeRect(right - timeWidth, top, timeWidth, lineHeight);
    painter->setFont(timeFont);
    painter->setPen(Theme::textMuted().current());
    painter->drawText(timeRect, Qt::AlignVCenter | Qt::AlignRight, face.time);
    int marksRight = timeRect.left() - int(Theme::Space::s);
    // Each mark is put in front, so a chat that is both muted and pinned shows the bell first and
    // then the pin.
    QList<QStringView> marks;
    if (face.pinned)
        marks.prepend(u"pin.fill");
    if (face.muted)
        marks.prepend(u"bell.slash");
    // The room for the marks is taken off before the title is cut, so a long title is elided
    // instead of pushing the marks into the time.
    const int titleSpace = marksRight - left - int(marks.size()) * (talk_row::markSize + int(Theme::Space::xs));
    painter->setFont(bodyFont);
    painter->setPen(Theme::text().current());
    // In a very narrow row the space can go negative, hence the floor of zero.
    const QString title = painter->fontMetrics().elidedText(face.title, Qt::ElideRight, std::max(0, titleSpace));
    const int titleWidth = painter->fontMetrics().horizontalAdvance(title);
    painter->drawText(QRect(left, top, titleWidth + 1, lineHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
    // The marks follow directly after the drawn title, not at the end of the line, so a short
    // title keeps them close.
    int markLeft = left + titleWidth + int(Theme::Space::xs);
    for (QStringView mark : marks) {
        SymbolTable::paint(*painter,
                           QRectF(markLeft, top + (lineHeight - talk_row::markSize) / 2.0, talk_row::markSize,
                                  talk_row::markSize),
                           mark, Theme::textMuted().current());
        markLeft += talk_row::markSize + int(Theme::Space::xs);
    }

    painter->setFont(previewFont);
    painter->setPen(face.previewIsCall ? Theme::success().current() : Theme::textMuted().current());
    // Runs beneath the time as well, since it is bounded by `right` and not by the marks.
    talk_row::drawElided(painter, QRect(left, top + lineHeight + 2, right - left, QFontMetrics(previewFont).height()),
                         face.preview);
}

void TalkThreadRowDelegate::paintContact(QPainter* painter, const QRect& rect, int index) const
{
    const TalkListItems::Row& row = items_.row(index);
    // The padded rectangle starts where paintThread's own does, so pictures and texts of contact
    // and thread rows line up.
    const QRectF picture(rect.left(), rect.center().y() - pictureSize / 2.0, pictureSize, pictureSize);
    TalkContactAvatar::paint(*painter, picture, row.person);
    painter->setFont(talk_row::font(talk_row::Style::body));
    painter->setPen(Theme::text().current());
    const int left = int(picture.right()) + talk_row::gap;
    talk_row::drawElided(painter, QRect(left, rect.top(), rect.right() - left, rect.height()), row.text);
}

void TalkThreadRowDelegate::paintText(QPainter* painter, const QRect& rect, int index) const
{
    const TalkListItems::Row& row = items_.row(index);
    const bool header = row.kind == talk_row::Kind::header;
    painter->setFont(talk_row::font(talk_row::Style::footnote, header ? QFont::DemiBold : QFont::Normal));
    painter->setPen(row.danger ? Theme::danger().current() : Theme::textMuted().current());
    // The header's top edge is moved down, so its centred text sits nearer to the rows below than
    // to those above.
    talk_row::drawElided(painter, header ? rect.adjusted(0, int(Theme::Space::s), 0, 0) : rect, row.text);
}
