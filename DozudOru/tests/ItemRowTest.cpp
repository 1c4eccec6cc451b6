/*
 * Checks what an item's row shows, where it puts it and how a list view drives it. ItemRow::of()
 * turns an item and a fixed time into a row, whose facts, marks and layout are read directly or
 * painted into an image and judged by pixels. ItemRowDelegate is then tested on its own for the
 * check press, and inside a QListView for the symbol change and for row heights. The tests that
 * change the application's font or its animation setting put the old value back through a scope
 * guard, since both outlive a single test.
 */
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/items/ItemRow.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace item_row_test {

using Kind = ItemRow::Fact::Kind;

// Due dates are set relative to this fixed moment, and it is passed to each row, so what counts as
// overdue does not depend on the day the tests run.
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The plain item the tests start from. It has no due date, mark or other fact, so whatever a row
// shows beyond the title comes from what the test adds.
Item item(const QString& title = QStringLiteral("Pay rent"))
{
    Item item;
    item.id = QStringLiteral("i1");
    item.spaceId = QStringLiteral("s1");
    item.title = title;
    item.createdAt = item.updatedAt = now.addDays(-3);
    return item;
}

// Keeps the order of the facts, so a comparison with the result checks the order as well as the
// presence.
QList<Kind> kinds(const ItemRow& row)
{
    QList<Kind> list;
    for (const ItemRow::Fact& fact : row.facts())
        list.append(fact.kind);
    return list;
}

// The language is set before each test because the expectations compare English texts such as "Not
// sent yet".
class ItemRowFacts : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
    Calendar calendar = Calendar::current();
};

TEST_F(ItemRowFacts, FactLineHoldsOnlyWhatApplies)
{
    const ItemRow bare = ItemRow::of(item(), false, std::nullopt, now, calendar);
    EXPECT_TRUE(bare.facts().isEmpty());
    EXPECT_TRUE(bare.marks().isEmpty());
    // The rectangle has no height on purpose: layout() works from the width and reports the height
    // it needs.
    EXPECT_EQ(bare.layout(QRect(0, 0, 400, 0)).facts, QRect()) << "no fact line at all";

    Item full = item();
    full.dueAt = now.addDays(1);
    full.recurrence = Recurrence{};
    // One of three steps is done, hence "1/3" on the row and "1 of 3" as its spoken form below.
    full.steps = QList<ItemStep>{{"a", "one", true, {}, {}}, {"b", "two", false, {}, {}}, {"c", "three", false, {}, {}}};
    full.remindAt = now;
    full.assigneeId = QStringLiteral("u2");
    full.attachments = QList<Attachment>{Attachment{}};
    full.important = true;
    full.forFund = true;
    const ItemRow row = ItemRow::of(full, true, QStringLiteral("Home"), now, calendar);
    // The fact order is fixed, and the indexes used below rely on it: 1 is the repeat, 2 the
    // steps, 4 the assignees.
    EXPECT_EQ(kinds(row), (QList<Kind>{Kind::due, Kind::repeat, Kind::steps, Kind::reminder, Kind::assignees,
                                       Kind::attachments, Kind::space}));
    EXPECT_EQ(row.facts().at(2).text, "1/3");
    EXPECT_EQ(row.facts().at(2).accessibleName, "1 of 3");
    EXPECT_EQ(row.facts().at(4).text, "1") << "a single assignee id counts one";
    EXPECT_TRUE(row.facts().at(1).accessibleName.startsWith("Repeats: "));
    // The first mark comes from the true passed to ItemRow::of(). The third, for the fund, has an
    // empty accessible name.
    ASSERT_EQ(row.marks().size(), 3);
    EXPECT_EQ(row.marks().at(0).accessibleName, "Not sent yet");
    EXPECT_EQ(row.marks().at(1).accessibleName, "Important");
    EXPECT_TRUE(row.marks().at(2).accessibleName.isEmpty());
    EXPECT_GE(row.height(400), ItemRow::minimumHeight);
}

// The important and fund marks are drawn in the accent colour.
TEST_F(ItemRowFacts, ImportantAndFundMarksTakeTheAccent)
{
    Item marked = item();
    marked.important = true;
    marked.forFund = true;
    const ItemRow row = ItemRow::of(marked, false, std::nullopt, now, calendar);
    const QRect rect(0, 0, 400, row.height(400));
    QImage image(rect.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Cleared to transparent, it contains nothing but what
    // the row paints.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        row.paint(painter, rect);
    }
    const QColor accent = Theme::accent().current();
    const QList<QRect> marks = row.layout(rect).marks;
    ASSERT_EQ(marks.size(), 2);
    for (const QRect& mark : marks) {
        // Counts pixels that are nearly opaque and within 12 of the accent in each channel. The
        // tolerance and the low limit of 4 leave room for smoothed edges, where the colour is
        // blended.
        int inAccent = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                inAccent += pixel.alpha() > 200 && std::abs(pixel.red() - accent.red()) < 12
                    && std::abs(pixel.green() - accent.green()) < 12 && std::abs(pixel.blue() - accent.blue()) < 12;
            }
        EXPECT_GT(inAccent, 4) << "mark at " << mark.x();
    }
}

TEST_F(ItemRowFacts, OverdueOnlyForOpenItemsThatOweTheTime)
{
    struct Case {
        const char* name;
        ItemStatus status;
        std::optional<QString> missed;
        bool overdue;
    };
    // All three are due two days before the fixed time. Only the open one without a skipping
    // repeat is overdue; done items and repeats that skip a missed time still show the due fact,
    // but not as late.
    const Case cases[] = {
        {"open, past due", ItemStatus::open, std::nullopt, true},
        {"done, past due", ItemStatus::done, std::nullopt, false},
        {"forgiving repeat", ItemStatus::open, Recurrence::missedSkip, false},
    };
    for (const Case& c : cases) {
        Item past = item();
        past.status = c.status;
        past.dueAt = now.addDays(-2);
        // The recurrence is added only where the case names a policy, so the first two items do
        // not repeat at all.
        if (c.missed) {
            past.recurrence = Recurrence{};
            past.recurrence->missed = c.missed;
        }
        const ItemRow row = ItemRow::of(past, false, std::nullopt, now, calendar);
        ASSERT_FALSE(row.facts().isEmpty()) << c.name;
        // The due fact comes first in a row, so index 0 is the one that carries the flag.
        EXPECT_EQ(row.facts().at(0).overdue, c.overdue) << c.name;
    }
}

TEST_F(ItemRowFacts, CheckSetsTheEnergyOriginOnlyWhenCompleting)
{
    QList<QString> toggled;
    // The callback only records ids and leaves the item as it is, so each press below acts on
    // exactly the state its row was built with.
    ItemRowDelegate delegate([&](const Item& item) { toggled.append(item.id); });
    const QRect rect(0, 0, 400, 40);

    delegate.pressCheck(ItemRow::of(item(), false, std::nullopt, now), rect, nullptr);
    EXPECT_EQ(toggled.size(), 1) << "no flight installed: only the toggle";

    EnergyFlight flight;
    delegate.setEnergyFlight(&flight);
    Item done = item();
    done.status = ItemStatus::done;
    // Pressing the check of a done item still calls the toggle, but completes nothing, so no
    // origin is set.
    delegate.pressCheck(ItemRow::of(done, false, std::nullopt, now), rect, nullptr);
    EXPECT_FALSE(flight.origin().has_value());

    const ItemRow open = ItemRow::of(item(), false, std::nullopt, now);
    delegate.pressCheck(open, rect, nullptr);
    ASSERT_TRUE(flight.origin().has_value());
    // The flight starts at the centre of the check as laid out in the same rectangle that was
    // passed to the press.
    EXPECT_EQ(flight.origin()->point.toPoint(), open.layout(rect).check.center());
    EXPECT_EQ(toggled.size(), 3);
}

// A changed done state replaces the check's symbol: the old one shrinks
// away, nothing stands at the middle, then the new one grows in. The list's
// delegate starts the replace only for a row it painted before in the other
// state, and not with animations off.
TEST_F(ItemRowFacts, TheCheckReplacesItsSymbolWhenDoneChanges)
{
    Item open = item();
    Item done = item();
    done.status = ItemStatus::done;
    const QRect rect(0, 0, 400, 40);
    // Paints a row at the given point of the turn and returns the check's area alone, so the
    // title, struck through or not, cannot affect the comparison. Without a turn the settled
    // symbol is drawn.
    const auto picture = [&](const Item& shown, std::optional<double> turn) {
        ItemRow row = ItemRow::of(shown, false, std::nullopt, now, calendar);
        row.setCheckTurn(turn);
        QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        row.paint(painter, rect);
        painter.end();
        return image.copy(row.layout(rect).check);
    };
    // Equal images need equal size and format, so the blank one takes its size from a real crop.
    QImage blank(picture(open, std::nullopt).size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    // The row is already done while it turns: 0 still shows the open symbol, 0.5 nothing, and 1
    // the settled done symbol. At 0.75 the new one is not yet full size.
    EXPECT_EQ(picture(done, 0.0), picture(open, std::nullopt)) << "the old symbol at first";
    EXPECT_EQ(picture(done, 0.5), blank);
    EXPECT_EQ(picture(done, 1.0), picture(done, std::nullopt));
    EXPECT_NE(picture(done, 0.75), picture(done, std::nullopt));

    const bool animated = Animations::enabled();
    // The setting is shared by the whole process, so the guard puts it back however the test ends.
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    for (bool animations : {true, false}) {
        SCOPED_TRACE(animations ? "animated" : "still");
        Animations::setEnabled(animations);
        Item shown = open;
        QStandardItemModel model;
        model.appendRow(new QStandardItem);
        QListView list;
        // The list is the parent, yet the delegate lives on the stack. Being declared after the
        // list, it is destroyed first and leaves its parent before the list deletes its children.
        ItemRowDelegate delegate({}, &list);
        // The source reads the captured item at each call, so assigning to it changes the next
        // paint without any signal from the model.
        delegate.setRowSource([&](const QModelIndex&) { return std::optional(ItemRow::of(shown, false, std::nullopt, now)); });
        list.setModel(&model);
        list.setItemDelegate(&delegate);
        list.resize(400, 200);
        list.show();
        QCoreApplication::processEvents();
        // repaint() paints at once, so the delegate has seen the open state before the item
        // changes.
        list.viewport()->repaint();
        EXPECT_EQ(delegate.findChild<QVariantAnimation*>(), nullptr) << "a row seen first does not turn";
        shown = done;
        list.viewport()->repaint();
        // The running turn is found as a child object of the delegate; with animations off there
        // must be none.
        EXPECT_EQ(delegate.findChild<QVariantAnimation*>() != nullptr, animations);
    }
}

// A long title wraps over as many lines as it needs: the row grows with it,
// the facts come under its last line, the marks stay by its first, and a
// done title is struck through on every line.
TEST_F(ItemRowFacts, ALongTitleWrapsOverEveryLineAndIsStruckThroughOnEach)
{
    // Fourteen words make 125 characters after the last space is trimmed, far more than fits in
    // 320 pixels.
    Item long_ = item(QStringLiteral("watering ").repeated(14).trimmed());
    long_.important = true;
    long_.dueAt = now.addDays(1);
    const ItemRow row = ItemRow::of(long_, false, std::nullopt, now, calendar);
    const ItemRow shortRow = ItemRow::of(item(), false, std::nullopt, now, calendar);
    const QRect rect(0, 0, 320, 0);
    const ItemRow::Layout wrapped = row.layout(rect);
    const ItemRow::Layout single = shortRow.layout(rect);
    // The short title takes one line, so its height serves as the unit for counting lines below.
    const int line = single.title.height();
    EXPECT_GE(wrapped.title.height(), 3 * line) << "the whole title, over several lines";
    EXPECT_GT(wrapped.facts.top(), wrapped.title.bottom());
    EXPECT_EQ(row.height(rect.width()), wrapped.height);
    EXPECT_GT(row.height(320), row.height(2000)) << "a wider row takes fewer lines";
    ASSERT_FALSE(wrapped.marks.isEmpty());
    EXPECT_LT(wrapped.marks.first().center().y(), wrapped.title.top() + line) << "the marks by the first line";

    // The picture's rows, inside the title, where one unbroken run of ink
    // crosses several letters: a strike line, which no glyph draws.
    const auto struckLines = [&](const Item& shown) {
        const ItemRow painted = ItemRow::of(shown, false, std::nullopt, now, calendar);
        const ItemRow::Layout geometry = painted.layout(rect);
        QImage image(rect.width(), geometry.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painted.paint(painter, QRect(0, 0, rect.width(), geometry.height));
        painter.end();
        int lines = 0;
        bool inLine = false;
        for (int y = geometry.title.top(); y <= geometry.title.bottom(); ++y) {
            int run = 0, longest = 0;
            for (int x = geometry.title.left(); x <= geometry.title.right(); ++x) {
                // Measures the longest unbroken stretch of ink in this pixel row; a gap between
                // letters resets it to zero.
                run = qAlpha(image.pixel(x, y)) > 96 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            // A strike line is several pixels high at times, so neighbouring struck rows count
            // once: with rows 8 and 9 both struck, row 8 adds one and row 9 nothing.
            const bool struck = longest > 2 * line;
            lines += struck && !inLine;
            inLine = struck;
        }
        return lines;
    };
    Item done = long_;
    done.status = ItemStatus::done;
    EXPECT_EQ(struckLines(long_), 0);
    EXPECT_EQ(struckLines(done), wrapped.title.height() / line);
}

// A list of rows lays them out anew when its width changes, each as tall as
// its title wraps at the new width.
TEST_F(ItemRowFacts, AListOfRowsFollowsItsWidth)
{
    const Item long_ = item(QStringLiteral("watering ").repeated(14).trimmed());
    QStandardItemModel model;
    model.appendRow(new QStandardItem);
    model.appendRow(new QStandardItem);
    QListView list;
    ItemRowDelegate delegate({}, &list);
    delegate.setRowSource([&](const QModelIndex& index) {
        return std::optional(ItemRow::of(index.row() == 0 ? long_ : item(), false, std::nullopt, now));
    });
    list.setModel(&model);
    list.setItemDelegate(&delegate);
    list.resize(900, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // True once the view has caught up with its present width: the first row is as tall as its
    // title needs, and the second starts below it. The viewport's width is used, since a frame or
    // scroll bar takes part of the list's own.
    const auto fits = [&] {
        const int width = list.viewport()->width();
        const QRect first = list.visualRect(model.index(0, 0));
        const ItemRow row = ItemRow::of(long_, false, std::nullopt, now);
        return first.height() == row.height(width) && list.visualRect(model.index(1, 0)).top() > first.bottom();
    };
    // The view may lay its rows out later from the event loop, so the test polls instead of
    // looking once.
    ASSERT_TRUE(QTest::qWaitFor(fits, 2000));
    const int wide = list.visualRect(model.index(0, 0)).height();
    list.resize(260, 400);
    // Asking for more than the wide height as well makes sure that the title really wrapped over
    // more lines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fits() && list.visualRect(model.index(0, 0)).height() > wide; }, 2000));
}

// Rows keep their fonts from one measure to the next; a new application
// font must still reach the next measure, and the old one return with it.
TEST_F(ItemRowFacts, GeometryFollowsTheApplicationFont)
{
    Item step = item();
    step.dueAt = now.addDays(1);
    ItemRow row = ItemRow::of(step, false, std::nullopt, now, calendar);
    row.setGoalLine(QStringLiteral("→ goal: Run a marathon"));
    const QRect rect(0, 0, 600, 0);
    const ItemRow::Layout before = row.layout(rect);
    // The goal's line comes right under the title, the facts under it.
    EXPECT_LT(before.title.bottom(), before.goal.top());
    EXPECT_LT(before.goal.bottom(), before.facts.top());
    EXPECT_FALSE(before.facts.isEmpty());

    const QFont original = QGuiApplication::font();
    // Restores the font even if a check ends the test early, as the other tests measure with it
    // too.
    const auto restore = qScopeGuard([&] { QGuiApplication::setFont(original); });
    QFont wide = original;
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QGuiApplication::setFont(wide);
    // The same row object is measured again, so sizes remembered from the first layout would show
    // up here.
    const ItemRow::Layout spaced = row.layout(rect);
    // Each character adds 4 pixels, less one gap at the end. The goal line has 22 characters, so
    // it must grow by at least 84.
    EXPECT_GE(spaced.goal.width(), before.goal.width() + 4 * int(row.goalLine()->size()) - 4);

    QGuiApplication::setFont(original);
    EXPECT_EQ(row.layout(rect).goal, before.goal);
    EXPECT_EQ(row.layout(rect).height, before.height);
}

} // namespace item_row_test
