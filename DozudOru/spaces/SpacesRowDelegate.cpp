/*
 * Paints list rows straight from model roles, with no widget per row. The row's kind steers
 * everything: sizeHint() chooses one of two heights by it, while paint() draws the highlight,
 * insets the row and hands it to one of three painters. The island painter can also start a
 * thumbnail fetch, whose callback asks the viewport for another paint. Apart from the client
 * supplier set from outside, the delegate keeps no state between rows, so whatever a row shows has
 * to come from its index.
 */
#include "DozudOru/spaces/SpacesRowDelegate.h"

#include "DozudOru/spaces/SpacesListModel.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtCore/QPointer>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>

namespace spaces_row {

using Kind = SpacesListModel::RowKind;
using Style = TypeScale::Style;

constexpr int pad = int(Theme::Space::l);
constexpr int gap = int(Theme::Space::m);

// The role carries the enum as an int. An index with no value there gives 0 and so reads as
// whichever kind has the value 0.
Kind kindOf(const QModelIndex& index)
{
    return Kind(index.data(SpacesListModel::KindRole).toInt());
}

} // namespace spaces_row

// Section titles are measured in the footnote font. The other kinds, the empty row included, are
// measured in the headline font even where they are drawn in body. The width is the option's own,
// so only the height is decided here.
QSize SpacesRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const spaces_row::Kind kind = spaces_row::kindOf(index);
    if (kind == spaces_row::Kind::header) {
        const QFontMetrics metrics(TypeScale::font(spaces_row::Style::footnote));
        return {option.rect.width(), metrics.height() + int(Theme::Space::l) + int(Theme::Space::xs)};
    }
    const QFontMetrics metrics(TypeScale::font(spaces_row::Style::headline));
    // The minimum wins for small fonts. With a 20 px headline and a padding of 8, max(44, 20 + 16)
    // gives 44; a 32 px headline gives 48, so large text makes the row grow.
    return {option.rect.width(), std::max(minimumRowHeight, metrics.height() + 2 * int(Theme::Space::s))};
}

void SpacesRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses one painter for its rows, so the hint, font and pen set below must not reach
    // the next row. The switch leaves its cases with break, not return, so that restore() is
    // reached.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const spaces_row::Kind kind = spaces_row::kindOf(index);
    // Titles and the empty row get no highlight, matching SpacesView::activate(), which opens
    // nothing for them.
    const bool interactive = kind == spaces_row::Kind::island || kind == spaces_row::Kind::smartList || kind == spaces_row::Kind::circleHeader;
    if (interactive && (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))) {
        QColor highlight = Theme::primary().current();
        // Selection outranks hover: a row that is both gets 0.14, not the sum of the two.
        highlight.setAlphaF(option.state & QStyle::State_Selected ? 0.14 : 0.07);
        QPainterPath path;
        // Built on the full row rect, not on the padded one used for the content. The 1 px trimmed
        // above and below leaves 2 px between the highlights of neighbouring rows.
        path.addRoundedRect(QRectF(option.rect).adjusted(Theme::Space::xs, 1, -Theme::Space::xs, -1), 8, 8);
        painter->fillPath(path, highlight);
    }
    const QRect rect = option.rect.adjusted(spaces_row::pad, 0, -spaces_row::pad, 0);
    switch (kind) {
    case spaces_row::Kind::island:
        paintIsland(painter, rect, index);
        break;
    case spaces_row::Kind::smartList:
    case spaces_row::Kind::circleHeader:
        paintSymbolRow(painter, rect, index);
        break;
    case spaces_row::Kind::header:
    case spaces_row::Kind::empty:
        paintHeader(painter, rect, index);
        break;
    }
    painter->restore();
}

void SpacesRowDelegate::paintIsland(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const QString name = index.data(Qt::DisplayRole).toString();
    // Centred with QRect's integer centre. In a 44 px row starting at 0 the centre is 21, so the
    // picture covers 3 to 38, with 3 px above it and 5 px below.
    const QRect picture(rect.left(), rect.center().y() - pictureSize / 2, pictureSize, pictureSize);
    // The island's look: its uploaded thumbnail once here, else its drawn look.
    const auto look = index.data(SpacesListModel::LookRole).value<std::optional<Look>>();
    const QString kind = index.data(SpacesListModel::KindWordRole).toString();
    LookImageView::paint(*painter, picture, look, kind, LookSlot::thumb, pictureRadius);
    // The supplier is asked only when it is set and the look names an uploaded image. The order
    // matters, as calling an empty std::function throws.
    const std::optional<ZazorClient> client =
        client_ && LookImageView::imageKeyOf(look, LookSlot::thumb) ? client_() : std::nullopt;
    if (client) {
        // The fetch can finish after the view is gone, hence the guarded pointer. It is also null
        // when the delegate's parent is not an item view, and then nothing is repainted.
        const QPointer<QAbstractItemView> list = qobject_cast<QAbstractItemView*>(parent());
        LookImageView::fetch(*client, LookOwner::space(index.data(SpacesListModel::IdRole).toString()), look,
                             LookSlot::thumb, parent(), [list] {
                                 if (list)
                                     list->viewport()->update();
                             });
    }

    // The right edge still free for the name. Each mark drawn moves it left by the mark's side and
    // a small space.
    int right = rect.right();
    // Each mark at the size of its text style: the star in the footnote's,
    // the lock in the row's own body size.
    auto mark = [&](const char* symbol, spaces_row::Style style) {
        const int side = TypeScale::size(style);
        const QRect markRect(right - side, rect.center().y() - side / 2, side, side);
        SymbolTable::paint(*painter, markRect, QString::fromLatin1(symbol), Theme::accent().current());
        right -= side + int(Theme::Space::s);
    };
    // The lock goes first and so sits outermost. A favourite that is not private has its star at
    // the row's edge instead.
    if (index.data(SpacesListModel::PrivateRole).toBool())
        mark("lock.fill", spaces_row::Style::body);
    if (index.data(SpacesListModel::FavoriteRole).toBool())
        mark("star.fill", spaces_row::Style::footnote);

    // The name takes what the marks leave and is elided to fit. With the picture at 0 to 35, a gap
    // of 12 and right at 200, the text starts at 47 and is 153 wide.
    const QRect textRect(picture.right() + spaces_row::gap, rect.top(), right - picture.right() - spaces_row::gap, rect.height());
    painter->setFont(TypeScale::font(spaces_row::Style::headline));
    painter->setPen(Theme::text().current());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(name, Qt::ElideRight, textRect.width()));
}

// Serves two layouts: a circle's title starts at the left edge and has its symbol at the right
// end, while a smart list has its symbol on the left and its text after it.
void SpacesRowDelegate::paintSymbolRow(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const bool circle = spaces_row::kindOf(index) == spaces_row::Kind::circleHeader;
    const QString symbol = index.data(SpacesListModel::SymbolRole).toString();
    // A circle's header reads as the list's other section headers, its
    // chevron in the same footnote size.
    QFont font = TypeScale::font(circle ? spaces_row::Style::footnote : spaces_row::Style::body);
    if (circle)
        font.setWeight(QFont::DemiBold);
    const int iconSize = QFontMetrics(font).height();
    int left = rect.left();
    int right = rect.right();
    if (circle) {
        const int side = TypeScale::size(spaces_row::Style::footnote);
        const QRect chevron(right - side, rect.center().y() - side / 2, side, side);
        SymbolTable::paint(*painter, chevron, symbol, Theme::textMuted().current());
        right -= side + spaces_row::gap;
    } else {
        // Centred in a column as wide as an island's picture: a 20 px icon in the 36 px column
        // starts 8 px in.
        const QRect icon(left + (pictureSize - iconSize) / 2, rect.center().y() - iconSize / 2, iconSize, iconSize);
        SymbolTable::paint(*painter, icon, symbol, Theme::text().current());
        left += pictureSize + spaces_row::gap;
    }
    painter->setFont(font);
    painter->setPen(circle ? Theme::textMuted().current() : Theme::text().current());
    const QRect textRect(left, rect.top(), right - left, rect.height());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
}

void SpacesRowDelegate::paintHeader(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const bool empty = spaces_row::kindOf(index) == spaces_row::Kind::empty;
    QFont font = TypeScale::font(empty ? spaces_row::Style::body : spaces_row::Style::footnote);
    if (!empty)
        font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(Theme::textMuted().current());
    // Only the top edge moves, so the centred title sinks by half that distance and stands closer
    // to the rows it heads than to those above.
    const QRect textRect = empty ? rect : rect.adjusted(0, int(Theme::Space::s), 0, 0);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
}
