/*
 * Checks the time rows of an item card against the stored item, both when an item is opened and
 * when the user edits it. Each test shapes an item, opens a card model on it and builds the rows
 * on that model; edits then go through the real buttons and editors, and the result is read from
 * the widgets, the card's item or the outbox. settle() follows each edit that is expected to reach
 * the card, and some checks also need a turn of the event loop before they look for rebuilt
 * widgets. Widgets are found by object name, so those names are part of what is tested.
 */
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/items/ClockButton.h"
#include "DozudOru/items/ItemTimeRows.h"
#include "DozudOru/items/ScheduleRows.h"
#include "DozudOru/items/SlotsEditor.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/tests/ItemCardFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

namespace item_time_rows_test {

using namespace item_card_fixture;

// The rows are built on the card, so they must go first. closeCard() does this explicitly, and the
// order of the two members does the same when the fixture is destroyed.
class TimeRows : public ItemCardTest {
protected:
    std::unique_ptr<ItemCardModel> card;
    std::unique_ptr<ItemTimeRows> rows;

    void closeCard() override
    {
        rows.reset();
        card.reset();
    }

    // Shapes and stores an item, then builds the rows only after the card has begun observing and
    // has settled. Call closeCard() before opening a second item in one test, or the old card
    // would be destroyed under the old rows.
    ItemTimeRows& open(const std::function<void(Item&)>& shape)
    {
        card = std::make_unique<ItemCardModel>(stored(shape), *data, data->client());
        card->startObservation();
        settle();
        rows = std::make_unique<ItemTimeRows>(*card);
        return *rows;
    }

    // A time on a day of January 2026 in the current calendar, the zone in which the rows show
    // their texts.
    static QDateTime local(int day, int hour, int minute)
    {
        return *Calendar::current().instant(QDate(2026, 1, day), hour, minute);
    }

    ClockButton* button(const char* name) const { return rows->findChild<ClockButton*>(name); }
    // Most tests do not show the rows on screen, where isVisible() would be false for every child.
    // isVisibleTo() tells whether the label would show along with the rows.
    bool errorShown() const { return rows->findChild<QLabel*>("item.time.error")->isVisibleTo(rows.get()); }

    // Takes the path of a user: open the editor, set the field, press done. A refused time comes
    // back the same way, so callers have to check the outcome.
    void commit(ClockButton* clock, QTime time)
    {
        clock->openEditor();
        clock->editor()->field()->setTime(time);
        clock->editor()->done();
        settle();
    }
};

TEST_F(TimeRows, RangeTextsFollowTheStoredItem)
{
    EXPECT_TRUE(open([](Item&) {}).isHidden()) << "no due date: no rows";
    closeCard();

    // A due time of 23:59 stands for a day without a time, so both ends show a dash.
    open([](Item& item) { item.dueAt = local(20, 23, 59); });
    EXPECT_EQ(button("item.time.from")->shownValue(), "\u2014");
    EXPECT_EQ(button("item.time.to")->shownValue(), "\u2014");
    EXPECT_FALSE(rows->findChild<QPushButton*>("item.time.noInterval")->isVisibleTo(rows.get()));
    EXPECT_TRUE(rows->findChild<QPushButton*>("item.time.addSlot")->isVisibleTo(rows.get()));
    closeCard();

    // A lone due time is shown as the start, and the end stays open.
    open([](Item& item) { item.dueAt = local(20, 15, 0); });
    EXPECT_EQ(button("item.time.from")->shownValue(), "15:00");
    EXPECT_EQ(button("item.time.to")->shownValue(), "\u2014");
    closeCard();

    // The error is shown from the stored values alone, without any edit in the rows.
    open([](Item& item) {
        item.startAt = local(20, 10, 0);
        item.dueAt = local(20, 9, 0);
    });
    EXPECT_TRUE(errorShown()) << "stored out of order by a sync";
    EXPECT_EQ(rows->findChild<QLabel*>("item.time.error")->text(), "Start must be before the end");
    closeCard();

    // The range runs past midnight from the 20th to the 21st, so the day of the end has to be
    // shown too.
    open([](Item& item) {
        item.startAt = local(20, 23, 0);
        item.dueAt = local(21, 1, 0);
    });
    EXPECT_TRUE(rows->findChild<QLabel*>("item.time.dueDay")->isVisibleTo(rows.get()));
}

TEST_F(TimeRows, ARefusedCommitShowsTheLineUntilAnAcceptedOne)
{
    open([](Item& item) { item.dueAt = local(20, 15, 0); });
    EXPECT_FALSE(errorShown());
    // With only a due time, an end not after it is refused.
    commit(button("item.time.to"), QTime(14, 0));
    EXPECT_TRUE(errorShown());
    EXPECT_EQ(button("item.time.to")->shownValue(), "\u2014") << "the stored times stay";
    // Nothing was queued for sending, so the refused time did not get past the rows.
    EXPECT_TRUE(outbox(*data).isEmpty());

    // The only stored time was the due time of 15:00. Adding an end of 16:00 makes 15:00 the
    // start, which is why both buttons show a time afterwards.
    commit(button("item.time.to"), QTime(16, 0));
    EXPECT_FALSE(errorShown());
    EXPECT_EQ(button("item.time.from")->shownValue(), "15:00");
    EXPECT_EQ(button("item.time.to")->shownValue(), "16:00");
}

TEST_F(TimeRows, AnotherSlotTurnsTheRangeIntoScheduleRowsAndBack)
{
    open([](Item& item) {
        item.startAt = local(20, 9, 0);
        item.dueAt = local(20, 10, 0);
    });
    rows->findChild<QPushButton*>("item.time.addSlot")->click();
    settle();
    ASSERT_TRUE(card->item().schedule.has_value());
    // The old range becomes the first slot. The new one starts an hour after it ends and lasts an
    // hour: 10:00 gives 11:00 to 12:00.
    EXPECT_EQ(card->item().schedule->slots, (QList<ScheduleSlot>{{"09:00", "10:00"}, {"11:00", "12:00"}}));
    // Gives the event loop a turn, so that the slot editor has taken the place of the range before
    // it is looked up.
    QTest::qWait(0);
    settle();
    auto* common = rows->findChild<SlotsEditor*>("item.schedule.common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->timeSlots().size(), 2);
    EXPECT_EQ(rows->findChild<QCheckBox*>("item.schedule.byWeekday"), nullptr) << "no repeat: no weekday toggle";

    // A slot ending before it starts is refused and shown as wrong.
    auto* end = common->findChildren<ClockButton*>("item.slots.end").at(1);
    // The second slot starts at 11:00, so an end of 10:30 lies before its start.
    commit(end, QTime(10, 30));
    EXPECT_TRUE(errorShown());
    EXPECT_EQ(rows->findChild<QLabel*>("item.time.error")->text(), "Slots overlap or end before they start");

    // Removing the second slot without date exceptions goes back to a range.
    common = rows->findChild<SlotsEditor*>("item.schedule.common");
    common->findChildren<QToolButton*>("item.slots.remove").at(1)->click();
    settle();
    QTest::qWait(0);
    // With one slot left the schedule is gone, and that slot's 9:00 to 10:00 is the item's start
    // and due time again.
    EXPECT_FALSE(card->item().schedule.has_value());
    EXPECT_EQ(card->item().startAt, local(20, 9, 0));
    EXPECT_EQ(card->item().dueAt, local(20, 10, 0));
    EXPECT_TRUE(rows->findChild<QPushButton*>("item.time.noInterval")->isVisibleTo(rows.get()));
}

TEST_F(TimeRows, WeekdayRowsForARepeatAndDateExceptions)
{
    open([](Item& item) {
        item.dueAt = local(20, 10, 0);
        Recurrence weekly;
        weekly.freq = Recurrence::Freq::weekly;
        // Given out of order on purpose; rows are expected for days 1 and 5 and none for day 3.
        weekly.byWeekday = QList<qint64>{5, 1};
        item.recurrence = weekly;
        Schedule schedule;
        schedule.slots = {{"09:00", "10:00"}, {"11:00", "12:00"}};
        item.schedule = schedule;
    });
    auto* toggle = rows->findChild<QCheckBox*>("item.schedule.byWeekday");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->property("zazorSwitch").toBool()) << "drawn as a switch";
    // Only the view changes here: the weekday rows appear, but the item is not written until a
    // slot is edited.
    toggle->setChecked(true);
    QTest::qWait(0);
    ASSERT_NE(rows->findChild<QWidget*>("item.schedule.weekday.1"), nullptr);
    ASSERT_NE(rows->findChild<QWidget*>("item.schedule.weekday.5"), nullptr);
    EXPECT_EQ(rows->findChild<QWidget*>("item.schedule.weekday.3"), nullptr);
    EXPECT_TRUE(outbox(*data).isEmpty()) << "switching on saves nothing";

    auto* schedule = rows->findChild<ScheduleRows*>();
    ASSERT_NE(schedule, nullptr);
    // Counted from the real current day, so the key is read back from the schedule below instead
    // of being written out.
    schedule->addDate(QDate::currentDate().addDays(3));
    settle();
    QTest::qWait(0);
    ASSERT_TRUE(card->item().schedule->dates.has_value());
    // A new exception starts with an empty list of slots, which is different from having no
    // exception for that day.
    EXPECT_EQ(card->item().schedule->dates->first(), QList<ScheduleSlot>{});
    const QString key = card->item().schedule->dates->firstKey();
    auto* remove = rows->findChild<QWidget*>("item.schedule.date." + key)->findChild<QToolButton*>("item.schedule.removeDate");
    remove->click();
    settle();
    // Removing the last exception clears the whole optional and does not leave an empty map
    // behind.
    EXPECT_FALSE(card->item().schedule->dates.has_value());
}

// The day last picked in the date sheet is the one it opens on next time,
// even when the sheet was cancelled; Done adds the picked day.
TEST_F(TimeRows, TheDateSheetOpensOnTheDayLastPickedEvenAfterCancel)
{
    open([](Item& item) {
        item.dueAt = local(20, 10, 0);
        Schedule schedule;
        schedule.slots = {{"09:00", "10:00"}, {"11:00", "12:00"}};
        item.schedule = schedule;
    });
    rows->resize(420, 600);
    // The rows must really be on screen here, as the test clicks with the mouse and waits for a
    // sheet that isVisible() reports.
    rows->show();
    // Clicks the button and waits for a visible sheet, or returns null when the wait runs out.
    // Hidden sheets are passed over, because a cancelled one may still exist under the same name.
    const auto pickSheet = [&]() -> QWidget* {
        QTest::mouseClick(rows->findChild<QPushButton*>("item.schedule.addDate"), Qt::LeftButton);
        QWidget* shown = nullptr;
        (void)QTest::qWaitFor([&] {
            for (QWidget* sheet : rows->window()->findChildren<QWidget*>("item.schedule.pickDate"))
                if (sheet->isVisible())
                    shown = sheet;
            return shown != nullptr;
        });
        return shown;
    };
    const QDate today = QDate::currentDate();
    QWidget* sheet = pickSheet();
    ASSERT_NE(sheet, nullptr);
    auto* picker = sheet->findChild<GraphicalDatePicker*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedDate(), today);
    picker->setSelectedDate(today.addDays(5));
    QTest::mouseClick(sheet->findChild<QPushButton*>("item.schedule.pickDate.cancel"), Qt::LeftButton);
    // The sheet may be hidden or deleted after the cancel. The guarded pointer turns null on
    // deletion, so the wait accepts either.
    const QPointer<QWidget> cancelled(sheet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cancelled || !cancelled->isVisible(); }));
    settle();
    EXPECT_FALSE(card->item().schedule->dates.has_value()) << "a cancelled pick adds nothing";

    sheet = pickSheet();
    ASSERT_NE(sheet, nullptr);
    picker = sheet->findChild<GraphicalDatePicker*>();
    EXPECT_EQ(picker->selectedDate(), today.addDays(5)) << "the cancelled pick is kept";
    picker->setSelectedDate(today.addDays(6));
    QTest::mouseClick(sheet->findChild<QPushButton*>("item.schedule.pickDate.done"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(card->item().schedule->dates.has_value());
    // One date, not two: the day picked before the cancel was only remembered for the picker.
    EXPECT_EQ(card->item().schedule->dates->size(), 1);
}

} // namespace item_time_rows_test
