/*
 * Works out what a list row shows for one item and draws it. ItemRow::of() turns the item, the
 * time and the calendar into facts and marks once; after that the row is a snapshot, and only the
 * goal line and the check's turn are set from outside. layout() places the parts in a rectangle,
 * and both paint() and height() go through it, so a row fits the height it was measured at as long
 * as the width is the same.
 */
#include "DozudOru/items/ItemRow.h"

#include "ZazorKit/tasks/DueGroup.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tasks/RepeatPreset.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Item.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace item_row {

using Style = TypeScale::Style;

constexpr int pad = int(Theme::Space::l);
constexpr int gap = int(Theme::Space::m);
constexpr int vertical = int(Theme::Space::xs);
constexpr int lineGap = 2;
constexpr int factGap = 6;

// Rows are measured and drawn by the hundred, so their fonts come with
// their metrics from the type scale's kept ones.
TypeScale::Measured title()
{
    return TypeScale::measured(Style::body);
}

TypeScale::Measured factLine()
{
    return TypeScale::measured(Style::footnote);
}

TypeScale::Measured goalLine()
{
    return TypeScale::measured(Style::caption, QFont::DemiBold);
}

// Striking out is a decoration that leaves the letters' widths alone, so titleHeight() can measure
// with the plain font and still match the title drawn with this one.
QFont titleFont(bool done)
{
    QFont font = title().font;
    if (done)
        font.setStrikeOut(true);
    return font;
}

// The title wrapped at the text column's width, over as many lines as it
// takes: at word boundaries, a word wider than the column broken where it
// must. Laid out from the top left of the column.
void layOutTitle(QTextLayout& lines, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lines.setTextOption(option);
    lines.setCacheEnabled(true);
    lines.beginLayout();
    qreal y = 0;
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        // layout() hands over a width of 0 when a very narrow row leaves the title no room.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    lines.endLayout();
}

// The height the title takes at the given width; a title that fits one
// line is not laid out at all.
int titleHeight(const QString& text, int width)
{
    const TypeScale::Measured measured = title();
    if (measured.metrics.horizontalAdvance(text) <= width)
        return measured.metrics.height();
    QTextLayout lines(text, measured.font);
    layOutTitle(lines, width);
    // Rounded up so that the last line keeps its full height: lines adding up to 50.4 take 51.
    return std::max(measured.metrics.height(), int(std::ceil(lines.boundingRect().height())));
}

int checkSize()
{
    return TypeScale::measured(Style::title3).metrics.height();
}

int symbolSize()
{
    return factLine().metrics.height();
}

// The order of the appends is the order on the line, left to right. paint() stops when the line is
// full, so the facts added last are the first to go.
QList<ItemRow::Fact> factsOf(const Item& item, const std::optional<QString>& spaceName, const QDateTime& now,
                             const Calendar& calendar)
{
    using Kind = ItemRow::Fact::Kind;
    QList<ItemRow::Fact> facts;
    if (item.dueAt) {
        const QString due = ItemSchedule::label(item, now, calendar).value_or(ItemSchedule::dueLabel(*item.dueAt, now, calendar));
        const bool overdue = !item.isDone() && ItemSchedule::group(item, now, calendar) == DueGroup::overdue;
        facts.append({Kind::due, QString(), due, due, overdue});
    }
    if (item.recurrence) {
        const QString text = RepeatPreset::describe(*item.recurrence, calendar);
        facts.append({Kind::repeat, QStringLiteral("repeat"), text, L10n::Item::Row::repeats() + QStringLiteral(": ") + text});
    }
    const QList<ItemStep> steps = item.allSteps();
    if (!steps.isEmpty()) {
        const auto done = std::count_if(steps.cbegin(), steps.cend(), [](const ItemStep& step) { return step.done; });
        facts.append({Kind::steps, QStringLiteral("checklist"), QStringLiteral("%1/%2").arg(done).arg(steps.size()),
                      L10n::Item::Row::steps({qint64(done), qint64(steps.size())})});
    }
    if (item.remindAt)
        facts.append({Kind::reminder, QStringLiteral("bell"), QString(), L10n::Item::Row::hasReminder()});
    const QList<Assignee> assignees = item.allAssignees();
    if (!assignees.isEmpty())
        facts.append({Kind::assignees, QStringLiteral("person"), QString::number(assignees.size()),
                      L10n::Item::Card::assignees()});
    if (!item.allAttachments().isEmpty())
        facts.append({Kind::attachments, QStringLiteral("paperclip"), QString(), L10n::Item::Files::titleShort()});
    if (spaceName)
        facts.append({Kind::space, QString(), *spaceName, *spaceName});
    return facts;
}

// The order here is the order on screen, left to right, since layout() gives the first mark the
// leftmost place.
QList<ItemRow::Mark> marksOf(const Item& item, bool isPending)
{
    QList<ItemRow::Mark> marks;
    if (isPending)
        marks.append({QStringLiteral("arrow.triangle.2.circlepath"), L10n::Item::Row::pending(), false});
    if (item.isImportant())
        marks.append({QStringLiteral("star.fill"), L10n::Item::Row::important(), true});
    // An unset flag counts as not for the fund. The empty accessible name makes accessibleText()
    // pass this mark over.
    if (item.forFund.value_or(false))
        marks.append({QStringLiteral("person.2.fill"), QString(), true});
    return marks;
}

} // namespace item_row

ItemRow ItemRow::of(const Item& item, bool isPending, const std::optional<QString>& spaceName, const QDateTime& now,
                    const Calendar& calendar)
{
    ItemRow row;
    row.item_ = item;
    row.isPending_ = isPending;
    // `now` is used here and not kept: a due label or an overdue colour stays as it is until the
    // row is made anew.
    row.facts_ = item_row::factsOf(item, spaceName, now, calendar);
    row.marks_ = item_row::marksOf(item, isPending);
    return row;
}

QString ItemRow::checkSymbol() const
{
    return done() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

QString ItemRow::accessibleText() const
{
    QStringList parts{item_.title};
    for (const Fact& fact : facts_)
        parts.append(fact.accessibleName);
    for (const Mark& mark : marks_) {
        if (!mark.accessibleName.isEmpty())
            parts.append(mark.accessibleName);
    }
    return parts.join(QStringLiteral(", "));
}

void ItemRow::paintCheck(QPainter& painter, const QRect& rect) const
{
    // Scales about the centre of the check and multiplies the painter's opacity instead of
    // replacing it, so a row that is itself fading in keeps its fade.
    const auto paintAs = [&](bool asDone, double scale, double opacity) {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        QRectF shown(QPointF(), QSizeF(rect.size()) * scale);
        shown.moveCenter(QRectF(rect).center());
        SymbolTable::paint(painter, shown,
                           asDone ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                           asDone ? Theme::success().current() : Theme::textMuted().current());
        painter.restore();
    };
    // No turn counts as a finished one, 1.0, which paints the present symbol in full. At 0.25 the
    // old symbol has scale 0.75 and opacity 0.5; at 0.5 the new one starts at scale 0.5 and
    // opacity 0; at 0.75 it has reached 0.75 and 0.5.
    const double turn = std::clamp(checkTurn_.value_or(1.0), 0.0, 1.0);
    // The first half takes the old symbol down to half its size and out;
    // the second brings the new one up from there.
    if (turn < 0.5)
        paintAs(!done(), 1.0 - turn, 1.0 - 2 * turn);
    else
        paintAs(done(), 0.5 + (turn - 0.5), 2 * turn - 1.0);
}

// The rectangle's height is not read, so height() can pass one of no height. QRect's right() and
// bottom() are the last pixel inside, which is where the +1 terms come from.
ItemRow::Layout ItemRow::layout(const QRect& rect) const
{
    Layout layout;
    const int check = item_row::checkSize();
    const int mark = item_row::symbolSize();
    const int lineHeight = item_row::title().metrics.height();
    const int factHeight = item_row::factLine().metrics.height();
    const int top = rect.top() + item_row::vertical;
    const int left = rect.left() + item_row::pad;
    int right = rect.right() - item_row::pad;

    layout.check = QRect(left, top, check, check);
    // Places are handed out from the right edge inwards and each goes to the front of the list, so
    // marks.at(0) ends up leftmost and pairs with marks_.at(0) in paint(). With two marks of 16
    // and right at 387, the first place spans 372 to 387 and falls to the second mark.
    for (int i = 0; i < marks_.size(); ++i) {
        // The marks sit by the title's first line, however many it wraps to.
        layout.marks.prepend(QRect(right - mark + 1, top + (lineHeight - mark) / 2, mark, mark));
        // Taken after the last mark too, which keeps the title clear of the marks.
        right -= mark + int(Theme::Space::s);
    }
    const int textLeft = left + check + item_row::gap;
    const int titleWidth = std::max(0, right - textLeft);
    layout.title = QRect(textLeft, top, titleWidth, item_row::titleHeight(item_.title, titleWidth));
    // The last pixel used so far in the text column. A title from 4 to 20 puts the next line's top
    // at 20 + 1 + 2 = 23, be it the goal or, without one, the facts.
    int bottom = layout.title.bottom();
    if (goalLine_) {
        const QFontMetrics goal = item_row::goalLine().metrics;
        // No wider than its text, because the delegate tests clicks against this rectangle: the
        // blank space after the words still belongs to the row.
        const int width = std::min(layout.title.width(), goal.horizontalAdvance(*goalLine_));
        layout.goal = QRect(textLeft, bottom + 1 + item_row::lineGap, width, goal.height());
        bottom = layout.goal.bottom();
    }
    if (!facts_.isEmpty()) {
        layout.facts = QRect(textLeft, bottom + 1 + item_row::lineGap, layout.title.width(), factHeight);
        bottom = layout.facts.bottom();
    }
    // The lower of check and text decides. With a top of 4, a last pixel of 44 gives 41 + 8 = 49;
    // a content of 22 would give 30 and is raised to minimumHeight, the spare room falling below
    // the content.
    const int content = std::max(bottom, layout.check.bottom()) + 1 - top;
    layout.height = std::max(minimumHeight, content + 2 * item_row::vertical);
    return layout;
}

void ItemRow::paint(QPainter& painter, const QRect& rect) const
{
    const Layout geometry = layout(rect);
    painter.save();
    paintCheck(painter, geometry.check);

    painter.setFont(item_row::titleFont(done()));
    painter.setPen(done() ? Theme::textMuted().current() : Theme::text().current());
    // Every line of a done title is struck through, in the title's colour.
    QTextLayout title(item_.title, item_row::titleFont(done()));
    // The same wrapping at the same width as in titleHeight(), so the lines break where the
    // reserved height assumed.
    item_row::layOutTitle(title, geometry.title.width());
    title.draw(&painter, geometry.title.topLeft());

    const TypeScale::Measured factLine = item_row::factLine();
    painter.setFont(factLine.font);
    const QFontMetrics& metrics = factLine.metrics;
    int x = geometry.facts.left();
    for (const Fact& fact : facts_) {
        const QColor color = fact.overdue ? Theme::danger().current() : Theme::textMuted().current();
        if (x >= geometry.facts.right())
            break;
        if (!fact.symbol.isEmpty()) {
            const int size = metrics.height();
            SymbolTable::paint(painter, QRect(x, geometry.facts.top(), size, size), fact.symbol, color);
            x += size + (fact.text.isEmpty() ? 0 : metrics.horizontalAdvance(QLatin1Char(' ')));
        }
        painter.setPen(color);
        const QRect textRect(x, geometry.facts.top(), geometry.facts.right() - x, geometry.facts.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(fact.text, Qt::ElideRight, textRect.width()));
        // Advances by the whole text, not the shortened one, so a fact that was cut pushes x past
        // the right edge and ends the loop. With the edge at 200 and x at 150, a text 80 wide is
        // cut to 50 and x becomes 236.
        x = textRect.left() + metrics.horizontalAdvance(fact.text) + item_row::factGap;
    }

    if (goalLine_) {
        const TypeScale::Measured goal = item_row::goalLine();
        painter.setFont(goal.font);
        painter.setPen(Theme::primary().current());
        // Drawn over the whole text column: the rectangle is the click target,
        // as wide as the line by another measure of the same font.
        const QRect line(geometry.goal.left(), geometry.goal.top(), geometry.title.width(), geometry.goal.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         goal.metrics.elidedText(*goalLine_, Qt::ElideRight, line.width()));
    }

    for (int i = 0; i < marks_.size(); ++i)
        SymbolTable::paint(painter, geometry.marks.at(i), marks_.at(i).symbol,
                           marks_.at(i).accent ? Theme::accent().current() : Theme::textMuted().current());
    painter.restore();
}
