/*
 * Drives the time slot editor, the clock button with its popover and the schedule helpers through
 * their widgets and return values. A change travels one way: a click or a finished clock edit
 * calls the owner's callback with the new value, and the tests collect those calls and compare
 * them. SlotsEditor keeps showing the list it was built with, so its reports and its own state are
 * checked apart. The schedule helpers return changed copies, which lets one schedule serve several
 * checks.
 */
#include "DozudOru/items/ClockButton.h"
#include "DozudOru/items/ClockEditor.h"
#include "DozudOru/items/ScheduleEdits.h"
#include "DozudOru/items/SlotsEditor.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QTimeZone>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace slots_editor_test {

using Slots = QList<ScheduleSlot>;

class SlotsAndClocks : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

// A new slot starts an hour after the last one ends and is as long as the last one: 09:00 to 10:30
// lasts 90 minutes, so 11:30 to 13:00 follows. After 23:00 the start would be midnight, so nothing
// is offered. Six slots also end the offer, though 13:00 to 14:00 would still fit the day.
TEST_F(SlotsAndClocks, AddButtonFollowsTheSlotRules)
{
    struct Case {
        const char* name;
        Slots slots;
        // Without a value the editor must have no add button at all.
        std::optional<ScheduleSlot> added;
    };
    const Case cases[] = {
        {"empty", {}, ScheduleSlot{"09:00", "10:00"}},
        {"one hour", {{"09:00", "10:00"}}, ScheduleSlot{"11:00", "12:00"}},
        {"ninety minutes", {{"09:00", "10:30"}}, ScheduleSlot{"11:30", "13:00"}},
        {"past midnight", {{"21:00", "23:00"}}, std::nullopt},
        {"six slots",
         {{"01:00", "02:00"}, {"03:00", "04:00"}, {"05:00", "06:00"}, {"07:00", "08:00"}, {"09:00", "10:00"}, {"11:00", "12:00"}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        QList<Slots> reported;
        SlotsEditor editor(c.slots, true, [&](const Slots& next) { reported.append(next); });
        auto* add = editor.findChild<QToolButton*>("item.slots.add");
        ASSERT_EQ(add != nullptr, c.added.has_value()) << c.name;
        EXPECT_EQ(editor.findChild<QLabel*>("item.slots.none") != nullptr, c.slots.isEmpty()) << c.name;
        if (!add)
            continue;
        add->click();
        ASSERT_EQ(reported.size(), 1) << c.name;
        // The constructor call makes a copy to append to, as the case itself is const.
        EXPECT_EQ(reported.at(0), Slots(c.slots) << *c.added) << c.name;
    }
}

TEST_F(SlotsAndClocks, RemoveButtonsAndEditsReportWholeLists)
{
    QList<Slots> reported;
    auto report = [&](const Slots& next) { reported.append(next); };
    const Slots one{{"09:00", "10:00"}};
    // The flag tells whether the list may become empty. When it may not, a lone slot gets no
    // remove button, while two slots get one each.
    EXPECT_TRUE(SlotsEditor(one, false, report).findChildren<QToolButton*>("item.slots.remove").isEmpty());
    SlotsEditor keepsOne({{"09:00", "10:00"}, {"11:00", "12:00"}}, false, report);
    EXPECT_EQ(keepsOne.findChildren<QToolButton*>("item.slots.remove").size(), 2);

    SlotsEditor mayEmpty(one, true, report);
    mayEmpty.findChild<QToolButton*>("item.slots.remove")->click();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.at(0).isEmpty());

    // Index 1 is the end of the second slot, 12:00.
    auto* end = keepsOne.findChildren<ClockButton*>("item.slots.end").at(1);
    end->openEditor();
    ASSERT_NE(end->editor(), nullptr);
    end->editor()->field()->setTime(QTime(9, 30));
    end->editor()->done();
    ASSERT_EQ(reported.size(), 2);
    // 09:30 lies before the slot's start at 11:00 and is still reported: the editor neither sorts
    // nor refuses it.
    EXPECT_EQ(reported.at(1), (Slots{{"09:00", "10:00"}, {"11:00", "09:30"}})) << "any order goes to the owner";
    EXPECT_EQ(keepsOne.timeSlots().at(1).end, "12:00") << "the editor shows what it is given";
}

TEST_F(SlotsAndClocks, ClockButtonOpensAtItsValueAndCommitsTwentyFourHourText)
{
    // The outer optional tells whether the callback ran, the inner one whether it brought a time
    // or a cleared value.
    std::optional<std::optional<QString>> committed;
    ClockButton empty("from", std::nullopt, true, [&](const std::optional<QString>& value) { committed = value; });
    EXPECT_EQ(empty.shownValue(), "\u2014");
    EXPECT_EQ(empty.accessibleName(), "from \u2014");
    empty.openEditor();
    ASSERT_NE(empty.editor(), nullptr);
    // A button without a value opens at 09:00, but that time is a draft: Escape closes the popover
    // without committing it.
    EXPECT_EQ(empty.editor()->field()->time(), QTime(9, 0));
    EXPECT_EQ(empty.editor()->findChild<QWidget*>("item.time.clear"), nullptr) << "nothing to clear";
    QTest::keyClick(empty.editor(), Qt::Key_Escape);
    EXPECT_FALSE(committed.has_value());

    ClockButton set("to", QStringLiteral("07:05"), true, [&](const std::optional<QString>& value) { committed = value; });
    set.openEditor();
    EXPECT_EQ(set.editor()->field()->time(), QTime(7, 5));
    // Return acts as Done, and the time is reported though nobody changed it.
    QTest::keyClick(set.editor(), Qt::Key_Return);
    EXPECT_EQ(committed, std::optional<QString>("07:05")) << "Done always commits";

    set.openEditor();
    set.editor()->field()->setTime(QTime(21, 30));
    set.editor()->done();
    EXPECT_EQ(committed, std::optional<QString>("21:30"));
    set.openEditor();
    // The clear button needs both a value and the flag that allows clearing; the empty button
    // above lacked the first, the locked one below lacks the second.
    ASSERT_NE(set.editor()->findChild<QWidget*>("item.time.clear"), nullptr);
    set.editor()->clear();
    ASSERT_TRUE(committed.has_value());
    EXPECT_FALSE(committed->has_value()) << "cleared";

    ClockButton locked("to", QStringLiteral("10:00"), false, {});
    locked.openEditor();
    EXPECT_EQ(locked.editor()->findChild<QWidget*>("item.time.clear"), nullptr);
    // Text that is no time of day falls back to the same 09:00 as a missing value.
    for (const char* unreadable : {"25:00", "noon"})
        EXPECT_EQ(ClockButton::draftTime(QString::fromLatin1(unreadable)), QTime(9, 0)) << unreadable;
}

// The popover draws on the background colour, the end's name (each word
// capitalised) and the field on a plate of the surface colour, under a
// heading that leads with the clock symbol.
TEST_F(SlotsAndClocks, ClockEditorShowsItsNameOnAPlateOverTheBackground)
{
    ClockButton button("from the start", QStringLiteral("07:05"), true, {});
    button.openEditor();
    ClockEditor* editor = button.editor();
    ASSERT_NE(editor, nullptr);
    const QLabel* name = editor->findChild<QLabel*>("item.time.title");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "From The Start");
    const QLabel* symbol = editor->findChild<QLabel*>("item.time.symbol");
    ASSERT_NE(symbol, nullptr);
    EXPECT_FALSE(symbol->pixmap().isNull());

    const QImage drawn = editor->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    // Turns a widget position into an image pixel: at a device ratio of 2, point 10,10 is read at
    // pixel 20,20.
    const auto colourAt = [&](QPoint at) { return drawn.pixelColor((QPointF(at) * ratio).toPoint()).rgb(); };
    EXPECT_EQ(colourAt(QPoint(10, 10)), Theme::background().current().rgb()) << "inside the padding";
    const QWidget* plate = editor->field()->parentWidget();
    // Four points in from the plate's left edge at half its height, expressed in the editor's
    // coordinates because the picture is of the whole editor.
    const QPoint inPlate = plate->mapTo(editor, QPoint(4, plate->height() / 2));
    EXPECT_EQ(colourAt(inPlate), Theme::surface().current().rgb()) << "the plate's edge, beside the name";
}

TEST_F(SlotsAndClocks, ScheduleEditsReplaceOnePart)
{
    Recurrence weekly;
    weekly.freq = Recurrence::Freq::weekly;
    // Given out of order on purpose: weekdays() must return them ascending. A default Recurrence
    // yields all seven days.
    weekly.byWeekday = QList<qint64>{5, 1};
    Recurrence monthly;
    monthly.freq = Recurrence::Freq::monthly;
    EXPECT_FALSE(ScheduleEdits::allowsPerDay(std::nullopt));
    EXPECT_FALSE(ScheduleEdits::allowsPerDay(monthly));
    EXPECT_TRUE(ScheduleEdits::allowsPerDay(weekly));
    EXPECT_EQ(ScheduleEdits::weekdays(weekly), (QList<int>{1, 5}));
    EXPECT_EQ(ScheduleEdits::weekdays(Recurrence{}), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    Schedule schedule;
    schedule.slots = {{"09:00", "10:00"}, {"11:00", "12:00"}};
    // Weekdays are numbered from Monday as 1 and stored under the number as text, so Wednesday is
    // the key "3". The general slots stay as they were.
    const Schedule wednesday = ScheduleEdits::withWeekday(schedule, 3, {{"08:00", "09:00"}});
    EXPECT_EQ(wednesday.byWeekday->keys(), QStringList{"3"});
    EXPECT_EQ(wednesday.slots, schedule.slots);
    EXPECT_FALSE(ScheduleEdits::withoutWeekdays(wednesday).byWeekday.has_value());

    // An empty list is a value of its own and is stored for the date. A missing list removes the
    // date, and once the last date is gone the whole map is unset.
    const Schedule dated = ScheduleEdits::withDate(schedule, "2026-03-10", Slots{});
    EXPECT_EQ(dated.dates->value("2026-03-10"), Slots{});
    EXPECT_FALSE(ScheduleEdits::withDate(dated, "2026-03-10", std::nullopt).dates.has_value());

    const L10n::Formatter english(QStringLiteral("en"), QTimeZone("Europe/Berlin"));
    const L10n::Formatter russian(QStringLiteral("ru"), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(ScheduleEdits::weekdayLabel(7, english), "Sun");
    EXPECT_EQ(ScheduleEdits::weekdayLabel(1, english), "Mon");
    EXPECT_EQ(ScheduleEdits::dayLabel("2026-03-10", english), "Tue, March 10");
    EXPECT_EQ(ScheduleEdits::weekdayLabel(5, russian), "Пт");
    // Every word of the date takes a capital, the month too.
    EXPECT_EQ(ScheduleEdits::dayLabel("2026-03-10", russian), "Вт, 10 Марта");
    EXPECT_EQ(ScheduleEdits::dayLabel("2026-03-10", L10n::Formatter(QStringLiteral("kk"))), "10 Наурыз, Сс");
    // The first key has the right shape but names no real day, the second lacks a day, the third
    // is no date. Each comes back unchanged.
    for (const char* key : {"2026-02-30", "2026-03", "someday"})
        EXPECT_EQ(ScheduleEdits::dayLabel(key, english), key);
}

} // namespace slots_editor_test
