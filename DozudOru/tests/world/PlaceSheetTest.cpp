/*
 * Drives a place's sheet and its host through real clicks and key presses, then checks what
 * reaches the local store, the router, the recorded events and the callbacks. The builders at the
 * top make one island and tasks in its left zone, and a fixed clock keeps every date repeatable.
 * Tests of the sheet alone hand it a list directly, so a task goes into the store as well only
 * where the stored copy is read back. The host tests feed the list through a callback instead and
 * wait for the sheet to appear or close.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/items/ItemRow.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/PlaceSheet.h"
#include "DozudOru/world/PlaceSheetHost.h"
#include "ZazorKit/routes/Route.h"
#include "design-system/ui/SheetHost.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "ZazorKit/world/IslandResolve.h"
#include "api/records/Recurrence.h"
#include "l10n/generated/Islands.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace place_sheet_test {

using app_data_fixture::AppDataEditTest;

// Noon keeps whole-day offsets well away from midnight: now.addDays(-1) is 9 March 12:00, clearly
// a different day.
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));

Space island()
{
    Space space;
    space.id = QStringLiteral("space1");
    space.name = QStringLiteral("Home");
    space.kind = QStringLiteral("home");
    return space;
}

// The defaults give an open task in the left zone of the space that island() returns, so a test
// changes only the field it is about. The title carries the id, which lets a test recognise the
// task in the text on screen.
Item task(const QString& id, std::optional<QDateTime> due, ItemStatus status = ItemStatus::open)
{
    Item item;
    item.id = id;
    item.spaceId = QStringLiteral("space1");
    item.title = QStringLiteral("Task ") + id;
    item.dueAt = std::move(due);
    item.status = status;
    item.place = ItemPlace{QStringLiteral("left"), std::nullopt, std::nullopt};
    item.createdBy = QStringLiteral("acc1");
    item.createdAt = item.updatedAt = now.addDays(-30);
    item.version = 1;
    return item;
}

class PlaceSheetTest : public AppDataEditTest {
protected:
    // Filled by the sheet's open callback in place of any navigation, so a test can tell that a
    // row was opened and which one.
    QList<Item> opened;
    int allShown = 0;

    // The callbacks capture the fixture, so the sheet must be gone before the fixture is; a local
    // unique_ptr in the test body ensures that. The clock lambda holds its own copy of the moment,
    // and it is set before a test shows the sheet.
    std::unique_ptr<PlaceSheet> sheet(const QList<Item>& items, const QDateTime& at = now)
    {
        auto made = std::make_unique<PlaceSheet>(
            *data, island(), QStringLiteral("left"), items, [this](const Item& item) { opened.append(item); },
            [this] { ++allShown; });
        made->setNow([at] { return at; });
        made->resize(560, 600);
        return made;
    }
    // Looks up by object name and type together and gives null when nothing matches. The "place."
    // names are therefore something these tests depend on: renaming a widget means renaming it
    // here.
    template <class T> static T* find(PlaceSheet& sheet, const char* name)
    {
        return sheet.findChild<T*>(QString::fromLatin1(name));
    }
    // Returns a copy of the record as it is at the call, so call it after the action under test.
    // The id must already be in the store, since the optional is dereferenced directly.
    Item storedItem(const QString& id) { return *data->store().item(id); }
    // Leaves out events with other names, so a test can compare the whole list and thereby prove
    // that exactly one answer was reported.
    QList<QJsonObject> tipActions() const
    {
        QList<QJsonObject> found;
        for (const auto& [name, properties] : events)
            if (name == QLatin1String("guide:tip_action"))
                found.append(properties);
        return found;
    }
};

TEST_F(PlaceSheetTest, TheTipPointsAtTheEarliestPlainOverdueTask)
{
    // Nine days overdue, like the started task below. In their case nothing else qualifies, so a
    // tip would appear if either one slipped through.
    Item repeating = task(QStringLiteral("r"), now.addDays(-9));
    Recurrence daily;
    daily.freq = Recurrence::Freq::daily;
    repeating.recurrence = daily;
    Item started = task(QStringLiteral("st"), now.addDays(-9));
    started.startAt = now.addDays(-9);
    struct Case {
        const char* name;
        QList<Item> items;
        const char* tipId;  // none: no tip
    };
    // In "the earliest wins" a is due 9 March and b 6 March, and b is listed second, so list order
    // alone cannot give the right answer. With equal dates the order does decide, and a wins.
    const Case cases[] = {
        {"no items", {}, nullptr},
        {"nothing overdue", {task(QStringLiteral("a"), now.addDays(1)), task(QStringLiteral("b"), std::nullopt)}, nullptr},
        {"overdue ones done, repeating or started",
         {task(QStringLiteral("d"), now.addDays(-3), ItemStatus::done), repeating, started},
         nullptr},
        {"the earliest wins", {task(QStringLiteral("a"), now.addDays(-1)), task(QStringLiteral("b"), now.addDays(-4))}, "b"},
        {"equal dates: the first listed",
         {task(QStringLiteral("a"), now.addDays(-2)), task(QStringLiteral("b"), now.addDays(-2))},
         "a"},
    };
    for (const Case& c : cases) {
        auto place = sheet(c.items);
        place->show();
        QWidget* tip = find<QWidget>(*place, "place.tip");
        // The tip widget exists even when there is nothing to point at; it is hidden, not missing.
        // isVisible also needs the sheet itself to be shown, hence show() first.
        EXPECT_EQ(tip->isVisible(), c.tipId != nullptr) << c.name;
        // The empty label follows the list and not the tip: with tasks but none overdue, both are
        // hidden.
        EXPECT_EQ(find<QLabel>(*place, "place.empty")->isVisible(), c.items.isEmpty()) << c.name;
        EXPECT_EQ(find<QListView>(*place, "place.items")->model()->rowCount(), c.items.size()) << c.name;
        // The quick add and the way to the whole island are always there.
        EXPECT_TRUE(find<QLineEdit>(*place, "place.add.field")->isVisible()) << c.name;
        EXPECT_TRUE(find<QPushButton>(*place, "place.all")->isVisible()) << c.name;
        if (c.tipId) {
            // Stops the test here if there is no tip item, because the next lines dereference it.
            ASSERT_TRUE(place->tipItem()) << c.name;
            EXPECT_EQ(place->tipItem()->id, QString::fromLatin1(c.tipId)) << c.name;
            const QString text = find<QLabel>(*place, "place.tip.text")->text();
            EXPECT_TRUE(text.contains(QStringLiteral("Task ") + QString::fromLatin1(c.tipId))) << c.name;
            // The sheet is asked for its own wording of the date, so the check does not depend on
            // a date format.
            EXPECT_TRUE(text.contains(place->tipDate(*place->tipItem()))) << c.name;
        }
    }
}

TEST_F(PlaceSheetTest, TheTitleNamesTheIslandAndTheZoneItsLookResolves)
{
    const Space space = island();
    const ResolvedIsland resolved = IslandResolve::resolve(space);
    EXPECT_EQ(PlaceSheet::title(space, QStringLiteral("left")),
              QStringLiteral(u"Home \u00B7 ") + IslandsKit::areaLabel(QStringLiteral("left"), resolved));
    EXPECT_TRUE(PlaceSheet::title(space, QStringLiteral("right")).endsWith(
        IslandsKit::areaLabel(QStringLiteral("right"), resolved)));
    // If the zone's label were an untranslated key, areaLabel would return it on both sides above
    // and the comparison would still pass. This line catches that case.
    EXPECT_FALSE(PlaceSheet::title(space, QStringLiteral("left")).startsWith(QStringLiteral(u"Home \u00B7 islands.")));
}

TEST_F(PlaceSheetTest, QuickAddMakesOneTaskInThePlaceWithItsDateFromTheWords)
{
    auto place = sheet({});
    place->show();
    auto* field = find<QLineEdit>(*place, "place.add.field");
    auto* add = find<QPushButton>(*place, "place.add");
    // Counted first so that the test does not depend on what the fixture has already stored in
    // this space.
    const int before = int(data->store().items(LocalStore::Filter::space(QStringLiteral("space1"))).size());

    // Blanks only: nothing to add, and the blanks stay.
    field->setText(QStringLiteral("  \t "));
    EXPECT_FALSE(add->isEnabled());
    // Return goes to the field and not through the button, so the disabled button alone would not
    // prove that blanks are ignored.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("  \t "));

    // keyClicks types into the existing text, so the blanks left from the step above have to go
    // first.
    field->clear();
    const QString typed = QStringLiteral("  Buy milk tomorrow at 10  ");
    QTest::keyClicks(field, typed);
    EXPECT_TRUE(add->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->text().isEmpty());
    // A second Return on the emptied field makes nothing more.
    QTest::keyClick(field, Qt::Key_Return);

    const QList<Item> items = data->store().items(LocalStore::Filter::space(QStringLiteral("space1")));
    // One more than before covers all three presses of Return: the blanks, the real text and the
    // emptied field.
    ASSERT_EQ(int(items.size()), before + 1);
    // The expected result comes from the same parser, given the trimmed words and the same clock
    // as the sheet. "Tomorrow" then means the same day on both sides.
    const DueFromTitle::Result parsed = DueFromTitle::parse(typed.trimmed(), now, Calendar::current());
    const auto made = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.title == parsed.title; });
    ASSERT_NE(made, items.end());
    EXPECT_EQ(made->title, QStringLiteral("Buy milk"));
    EXPECT_EQ(made->dueAt, parsed.due);
    ASSERT_TRUE(made->place);
    EXPECT_EQ(made->place->area, QStringLiteral("left"));
    EXPECT_EQ(made->type, ItemType::task);
}

TEST_F(PlaceSheetTest, TheMorningAnswerMovesTheTaskToNineTheNextDay)
{
    // Both moments are on 10 March and both expect 11 March 09:00. At 00:10 the nearest nine
    // o'clock is still on the 10th, so this pins the rule to the next calendar day and not to the
    // next 09:00.
    for (const QTime at : {QTime(23, 30), QTime(0, 10)}) {
        const QDateTime moment(QDate(2026, 3, 10), at);
        const Item overdue = task(QStringLiteral("late"), moment.addDays(-3));
        // Both rounds use the same id, so this puts back an overdue date after the first round has
        // moved it.
        data->store().upsertItem(overdue);
        // Without this the second round would also see the first round's event and the one-entry
        // comparison would fail.
        events.clear();
        auto place = sheet({overdue}, moment);
        place->show();
        QTest::mouseClick(find<QPushButton>(*place, "place.tip.morning"), Qt::LeftButton);
        EXPECT_EQ(storedItem(QStringLiteral("late")).dueAt->toLocalTime(), QDateTime(QDate(2026, 3, 11), QTime(9, 0)))
            << at.toString().toStdString();
        EXPECT_EQ(tipActions(), QList<QJsonObject>{(QJsonObject{{QStringLiteral("action"), QStringLiteral("morning")}})});
        EXPECT_TRUE(place->isVisible());
    }
}

TEST_F(PlaceSheetTest, TheAskAnswerHandsTheQuestionToTheAssistantAndCloses)
{
    const Item overdue = task(QStringLiteral("late"), now.addDays(-3));
    auto place = sheet({overdue});
    place->show();
    const QString date = place->tipDate(overdue);
    QTest::mouseClick(find<QPushButton>(*place, "place.tip.ask"), Qt::LeftButton);
    // The draft must hold the same title and date wording that the tip used, so the date is read
    // from the sheet before the click.
    EXPECT_EQ(data->router().assistantDraft(), L10n::Islands::Tip::question({overdue.title, date}));
    EXPECT_EQ(data->router().tab(), AppTab::ai);
    EXPECT_EQ(tipActions(), QList<QJsonObject>{(QJsonObject{{QStringLiteral("action"), QStringLiteral("ask")}})});
    EXPECT_FALSE(place->isVisible());
}

TEST_F(PlaceSheetTest, TheCheckTogglesTheTaskAndTheRowOpensIt)
{
    const Item done = task(QStringLiteral("d"), std::nullopt, ItemStatus::done);
    const Item open = task(QStringLiteral("o"), std::nullopt);
    data->store().upsertItem(done);
    data->store().upsertItem(open);
    auto place = sheet({done, open});
    place->show();
    auto* list = find<QListView>(*place, "place.items");
    // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and
    // not to the list itself.
    const QRect first = list->visualRect(list->model()->index(0, 0));
    // The place of the check inside the row is worked out from the row's own layout, so the click
    // follows if that layout changes.
    const QRect check = ItemRow::of(done, false, std::nullopt, now).layout(first).check;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, check.center());
    EXPECT_EQ(storedItem(QStringLiteral("d")).status, ItemStatus::open);
    // A click on the check must not count as a click on the row too.
    EXPECT_TRUE(opened.isEmpty());

    const QRect second = list->visualRect(list->model()->index(1, 0));
    // The point is 40 pixels in from the right edge. The status check below confirms that it
    // misses the check and only opens the task.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(second.right() - 40, second.center().y()));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().id, QStringLiteral("o"));
    EXPECT_EQ(storedItem(QStringLiteral("o")).status, ItemStatus::open);
    QTest::mouseClick(find<QPushButton>(*place, "place.all"), Qt::LeftButton);
    EXPECT_EQ(allShown, 1);
    EXPECT_TRUE(place->isVisible());
}

// The host takes what the screen lists, in its order, and keeps the
// island's and the place's: it neither sorts nor drops by state.
TEST_F(PlaceSheetTest, TheHostKeepsTheScreensItemsOfTheIslandAndPlaceInTheirOrder)
{
    Item house = task(QStringLiteral("h"), std::nullopt);
    house.place.reset();
    Item right = task(QStringLiteral("r"), std::nullopt);
    right.place->area = QStringLiteral("right");
    // Its zone is left, so only the space can keep it out of the "left" result.
    Item elsewhere = task(QStringLiteral("x"), std::nullopt);
    elsewhere.spaceId = QStringLiteral("space2");
    const QList<Item> items{task(QStringLiteral("d"), std::nullopt, ItemStatus::done), house, right, elsewhere,
                            task(QStringLiteral("a"), std::nullopt, ItemStatus::archived),
                            task(QStringLiteral("o1"), std::nullopt), task(QStringLiteral("o2"), std::nullopt)};
    struct Case {
        std::optional<QString> area;
        QStringList ids;
    };
    // No area means the whole island, which keeps everything except x. A task without a place is
    // found under "house". Comparing lists checks the order too: the done d stays first and the
    // archived a stays in.
    const Case cases[] = {
        {QStringLiteral("left"), {"d", "a", "o1", "o2"}},
        {QStringLiteral("right"), {"r"}},
        {QStringLiteral("house"), {"h"}},
        {std::nullopt, {"d", "h", "r", "a", "o1", "o2"}},
    };
    for (const Case& c : cases) {
        QStringList ids;
        for (const Item& item : PlaceSheetHost::itemsOf(items, QStringLiteral("space1"), c.area))
            ids.append(item.id);
        EXPECT_EQ(ids, c.ids) << c.area.value_or(QStringLiteral("(island)")).toStdString();
    }
}

TEST_F(PlaceSheetTest, TheHostKeepsTheSheetsTasksCurrentAndClosesItToOpenOne)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The host's callback reads this list by reference, so a later append is seen at the next
    // refresh. It is declared before the host and so outlives it.
    QList<Item> listed{task(QStringLiteral("first"), std::nullopt)};
    PlaceSheetHost places(*data, [&listed](const QString&) { return listed; }, &window);
    places.open(island(), QStringLiteral("left"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return places.sheet() != nullptr; }, eventWaitMs));
    EXPECT_TRUE(places.host().isPresented());
    EXPECT_EQ(places.sheet()->items().size(), 1);

    // A task the screen lists afterwards shows in the open sheet.
    listed.append(task(QStringLiteral("second"), std::nullopt));
    places.refresh();
    EXPECT_EQ(places.sheet()->items().size(), 2);

    // Return in the quick add adds from it, or with only blanks there does
    // nothing, and the sheet stays open either way.
    auto* field = places.sheet()->findChild<QLineEdit*>(QStringLiteral("place.add.field"));
    const auto stored = [&] { return data->store().items(LocalStore::Filter::space(QStringLiteral("space1"))).size(); };
    const qsizetype storedBefore = stored();
    for (const char* typed : {"   ", "Water the plants"}) {
        SCOPED_TRACE(typed);
        field->setFocus();
        field->setText(QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
        // Lets queued work run, so that a close posted by the key press would show up in the
        // checks below.
        QCoreApplication::processEvents();
        EXPECT_TRUE(places.host().isPresented());
        ASSERT_TRUE(places.sheet() && places.sheet()->isVisible());
    }
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(stored(), storedBefore + 1);

    // Return on a task opens nothing: it presses the sheet's Done.
    const auto rowOf = [&](const QString& id) {
        const QList<Item>& shown = places.sheet()->items();
        return int(std::find_if(shown.begin(), shown.end(), [&](const Item& item) { return item.id == id; })
                   - shown.begin());
    };
    auto* list = places.sheet()->findChild<QListView*>(QStringLiteral("place.items"));
    // Return acts on the current row, so the task has to be current for the key press to prove
    // anything.
    list->setCurrentIndex(list->model()->index(rowOf(QStringLiteral("second")), 0));
    const QList<Route> before = data->router().path(data->router().tab());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !places.host().isPresented(); }, eventWaitMs));
    EXPECT_EQ(data->router().path(data->router().tab()), before);

    // A click on it closes the sheet and opens it.
    places.open(island(), QStringLiteral("left"));
    // Waits for the host to be presented again as well, since it has just reported that it was
    // closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return places.sheet() != nullptr && places.host().isPresented(); }, eventWaitMs));
    // Looked up again because the earlier pointer came from the sheet's first opening.
    list = places.sheet()->findChild<QListView*>(QStringLiteral("place.items"));
    const QRect rect = list->visualRect(list->model()->index(rowOf(QStringLiteral("second")), 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 40, rect.center().y()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !places.host().isPresented(); }, eventWaitMs));
    EXPECT_EQ(data->router().path(data->router().tab()).last(), Route::item(QStringLiteral("second")));
}

}  // namespace place_sheet_test
