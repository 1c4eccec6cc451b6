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
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace item_row_test {

using Kind = ItemRow::Fact::Kind;

const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

Item item(const QString& title = QStringLiteral("Pay rent"))
{
    Item item;
    item.id = QStringLiteral("i1");
    item.spaceId = QStringLiteral("s1");
    item.title = title;
    item.createdAt = item.updatedAt = now.addDays(-3);
    return item;
}

QList<Kind> kinds(const ItemRow& row)
{
    QList<Kind> list;
    for (const ItemRow::Fact& fact : row.facts())
        list.append(fact.kind);
    return list;
}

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
    EXPECT_EQ(bare.layout(QRect(0, 0, 400, 0)).facts, QRect()) << "no fact line at all";

    Item full = item();
    full.dueAt = now.addDays(1);
    full.recurrence = Recurrence{};
    full.steps = QList<ItemStep>{{"a", "one", true, {}, {}}, {"b", "two", false, {}, {}}, {"c", "three", false, {}, {}}};
    full.remindAt = now;
    full.assigneeId = QStringLiteral("u2");
    full.attachments = QList<Attachment>{Attachment{}};
    full.important = true;
    full.forFund = true;
    const ItemRow row = ItemRow::of(full, true, QStringLiteral("Home"), now, calendar);
    EXPECT_EQ(kinds(row), (QList<Kind>{Kind::due, Kind::repeat, Kind::steps, Kind::reminder, Kind::assignees,
                                       Kind::attachments, Kind::space}));
    EXPECT_EQ(row.facts().at(2).text, "1/3");
    EXPECT_EQ(row.facts().at(2).accessibleName, "1 of 3");
    EXPECT_EQ(row.facts().at(4).text, "1") << "a single assignee id counts one";
    EXPECT_TRUE(row.facts().at(1).accessibleName.startsWith("Repeats: "));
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
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        row.paint(painter, rect);
    }
    const QColor accent = Theme::accent().current();
    const QList<QRect> marks = row.layout(rect).marks;
    ASSERT_EQ(marks.size(), 2);
    for (const QRect& mark : marks) {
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
    const Case cases[] = {
        {"open, past due", ItemStatus::open, std::nullopt, true},
        {"done, past due", ItemStatus::done, std::nullopt, false},
        {"forgiving repeat", ItemStatus::open, Recurrence::missedSkip, false},
    };
    for (const Case& c : cases) {
        Item past = item();
        past.status = c.status;
        past.dueAt = now.addDays(-2);
        if (c.missed) {
            past.recurrence = Recurrence{};
            past.recurrence->missed = c.missed;
        }
        const ItemRow row = ItemRow::of(past, false, std::nullopt, now, calendar);
        ASSERT_FALSE(row.facts().isEmpty()) << c.name;
        EXPECT_EQ(row.facts().at(0).overdue, c.overdue) << c.name;
    }
}

TEST_F(ItemRowFacts, CheckSetsTheEnergyOriginOnlyWhenCompleting)
{
    QList<QString> toggled;
    ItemRowDelegate delegate([&](const Item& item) { toggled.append(item.id); });
    const QRect rect(0, 0, 400, 40);

    delegate.pressCheck(ItemRow::of(item(), false, std::nullopt, now), rect, nullptr);
    EXPECT_EQ(toggled.size(), 1) << "no flight installed: only the toggle";

    EnergyFlight flight;
    delegate.setEnergyFlight(&flight);
    Item done = item();
    done.status = ItemStatus::done;
    delegate.pressCheck(ItemRow::of(done, false, std::nullopt, now), rect, nullptr);
    EXPECT_FALSE(flight.origin().has_value());

    const ItemRow open = ItemRow::of(item(), false, std::nullopt, now);
    delegate.pressCheck(open, rect, nullptr);
    ASSERT_TRUE(flight.origin().has_value());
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
    QImage blank(picture(open, std::nullopt).size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_EQ(picture(done, 0.0), picture(open, std::nullopt)) << "the old symbol at first";
    EXPECT_EQ(picture(done, 0.5), blank);
    EXPECT_EQ(picture(done, 1.0), picture(done, std::nullopt));
    EXPECT_NE(picture(done, 0.75), picture(done, std::nullopt));

    const bool animated = Animations::enabled();
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    for (bool animations : {true, false}) {
        SCOPED_TRACE(animations ? "animated" : "still");
        Animations::setEnabled(animations);
        Item shown = open;
        QStandardItemModel model;
        model.appendRow(new QStandardItem);
        QListView list;
        ItemRowDelegate delegate({}, &list);
        delegate.setRowSource([&](const QModelIndex&) { return std::optional(ItemRow::of(shown, false, std::nullopt, now)); });
        list.setModel(&model);
        list.setItemDelegate(&delegate);
        list.resize(400, 200);
        list.show();
        QCoreApplication::processEvents();
        list.viewport()->repaint();
        EXPECT_EQ(delegate.findChild<QVariantAnimation*>(), nullptr) << "a row seen first does not turn";
        shown = done;
        list.viewport()->repaint();
        EXPECT_EQ(delegate.findChild<QVariantAnimation*>() != nullptr, animations);
    }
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
    const auto restore = qScopeGuard([&] { QGuiApplication::setFont(original); });
    QFont wide = original;
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QGuiApplication::setFont(wide);
    const ItemRow::Layout spaced = row.layout(rect);
    EXPECT_GE(spaced.goal.width(), before.goal.width() + 4 * int(row.goalLine()->size()) - 4);

    QGuiApplication::setFont(original);
    EXPECT_EQ(row.layout(rect).goal, before.goal);
    EXPECT_EQ(row.layout(rect).height, before.height);
}

} // namespace item_row_test
