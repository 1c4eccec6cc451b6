/*
 * Checks how the choices of a custom repeat turn into a stored rule and back. Most cases go
 * through make(), which starts a draft at a fixed moment, loads an optional earlier rule, applies
 * one edit and builds the result, so an expectation shows what that edit alone brings about. The
 * sheet is tested on top of the draft, for the values its controls hold and for when it saves.
 */
#include "DozudOru/sheets/CustomRepeatDraft.h"
#include "DozudOru/sheets/CustomRepeatSheet.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace custom_repeat_draft_test {

using Freq = Recurrence::Freq;
using Length = CustomRepeatDraft::Length;

// Stands first because the calendar and the moment below are built from it, and constants in one
// file are initialised from top to bottom.
const QTimeZone berlin("Europe/Berlin");
const Calendar calendar(berlin);
const QDateTime now(QDate(2026, 3, 10), QTime(9, 30), berlin);

// The earlier rule is used twice: load() fills the draft from it, and makeRecurrence() gets it
// again, as the source of parts the edit does not touch, such as the start.
Recurrence make(const std::function<void(CustomRepeatDraft&)>& edit, const std::optional<Recurrence>& initial = {})
{
    CustomRepeatDraft draft = CustomRepeatDraft::startingAt(now);
    if (initial)
        draft.load(*initial);
    edit(draft);
    return draft.makeRecurrence(initial, calendar);
}

TEST(CustomRepeatDraft, DoneBuildsOnlyWhatTheShownSectionsHold)
{
    Recurrence weekly;
    weekly.freq = Freq::weekly;
    EXPECT_EQ(make([](CustomRepeatDraft&) {}), weekly) << "defaults: weekly, nothing else";

    // Days picked under daily turn the rule into a weekly one. The interval of 3 is dropped, and
    // the days 4, 1 come out sorted as 1, 4.
    const Recurrence dailyOnDays = make([](CustomRepeatDraft& d) {
        d.freq = Freq::daily;
        d.interval = 3;
        d.weekdays = {4, 1};
    });
    EXPECT_EQ(dailyOnDays.freq, Freq::weekly);
    EXPECT_EQ(dailyOnDays.interval, 1);
    EXPECT_EQ(dailyOnDays.byWeekday, (QList<qint64>{1, 4}));

    // Under weekly the interval of 2 is kept together with the days.
    const Recurrence everyOther = make([](CustomRepeatDraft& d) {
        d.interval = 2;
        d.weekdays = {7, 1};
    });
    EXPECT_EQ(everyOther.interval, 2);
    EXPECT_EQ(everyOther.byWeekday, (QList<qint64>{1, 7}));

    // Days left over from another frequency do not reach a monthly rule.
    const Recurrence monthly = make([](CustomRepeatDraft& d) {
        d.freq = Freq::monthly;
        d.weekdays = {2};
    });
    EXPECT_FALSE(monthly.byWeekday.has_value());

    const Recurrence fiveLeftover = make([](CustomRepeatDraft& d) {
        d.length = Length::count;
        d.count = 5;
        // The end date of a course counts only along with a restart, and none is set here, so the
        // rule keeps the count of 5 alone.
        d.courseUntil = true;
    });
    EXPECT_EQ(fiveLeftover.count, 5);
    EXPECT_FALSE(fiveLeftover.restartEvery.has_value());
    EXPECT_FALSE(fiveLeftover.until.has_value());

    const Recurrence course = make([](CustomRepeatDraft& d) {
        d.length = Length::count;
        d.count = 10;
        d.restartFreq = Freq::weekly;
        d.restartEvery = 2;
        d.courseUntil = true;
        // The time of day is replaced: 08:00 on the 31st becomes 23:59:59 in the calendar's zone,
        // so the last day is included whole.
        d.until = QDateTime(QDate(2026, 3, 31), QTime(8, 0), berlin);
    });
    EXPECT_EQ(course.count, 10);
    EXPECT_EQ(course.restartEvery, (Recurrence::Period{Freq::weekly, 2}));
    EXPECT_EQ(course.until, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59), berlin));

    const Recurrence untilDate = make([](CustomRepeatDraft& d) {
        d.length = Length::until;
        d.until = QDateTime(QDate(2026, 4, 2), QTime(12, 0), berlin);
    });
    EXPECT_EQ(untilDate.until, QDateTime(QDate(2026, 4, 2), QTime(23, 59, 59), berlin));
    EXPECT_FALSE(untilDate.count.has_value());
}

TEST(CustomRepeatDraft, ForgivingCarriesTheTimeZoneAndNothingElseCarriesOver)
{
    const Recurrence fresh = make([](CustomRepeatDraft& d) { d.forgiving = true; });
    EXPECT_EQ(fresh.missed, Recurrence::missedSkip);
    // A new rule has no zone yet and takes the calendar's.
    EXPECT_EQ(fresh.tz, "Europe/Berlin");

    Recurrence initial;
    initial.freq = Freq::daily;
    initial.tz = QStringLiteral("Asia/Almaty");
    initial.missed = Recurrence::missedSkip;
    initial.start = now.addDays(-7);
    const Recurrence kept = make([](CustomRepeatDraft&) {}, initial);
    // The zone of the loaded rule wins over the calendar's, which is Berlin here.
    EXPECT_EQ(kept.tz, "Asia/Almaty");
    EXPECT_EQ(kept.start, initial.start) << "the start survives any edit";
    const Recurrence off = make([](CustomRepeatDraft& d) { d.forgiving = false; }, initial);
    // Turning it off removes the zone as well, though the loaded rule had one.
    EXPECT_FALSE(off.missed.has_value());
    EXPECT_FALSE(off.tz.has_value());
    initial.missed = Recurrence::missedOverdue;
    // The overdue mode does not load as forgiving, so an untouched draft saves no mode at all.
    EXPECT_FALSE(make([](CustomRepeatDraft&) {}, initial).missed.has_value());
}

TEST(CustomRepeatDraft, LoadingAnInitialRule)
{
    // A rule with both a count and an end date loads as a count. With no restart the date is not
    // taken up as the end of a course.
    Recurrence both;
    both.count = 7;
    both.until = now.addDays(20);
    both.interval = 45;
    CustomRepeatDraft draft = CustomRepeatDraft::startingAt(now);
    draft.load(both);
    EXPECT_EQ(draft.length, Length::count);
    EXPECT_EQ(draft.count, 7);
    EXPECT_FALSE(draft.courseUntil);
    EXPECT_EQ(draft.interval, 45);
    const Recurrence saved = draft.makeRecurrence(both, calendar);
    EXPECT_FALSE(saved.until.has_value()) << "no restart: the end date goes";
    EXPECT_EQ(saved.interval, 45);

    L10n::configure(QStringLiteral("en"), {});
    CustomRepeatSheet sheet(both, {});
    // A spin box clamps a value above its maximum without a word, so 45 has to fit its range or
    // merely opening and saving the sheet would change the rule.
    EXPECT_EQ(sheet.findChild<QSpinBox*>("repeat.interval")->value(), 45);
    EXPECT_EQ(sheet.makeRecurrence().interval, 45);
}

TEST(CustomRepeatDraft, WeekStartsOrderTheDayChips)
{
    // The argument runs one ahead of the numbers returned: 2 starts the row at 1, 1 wraps round to
    // 7, and 7 gives 6. The other days follow in a circle.
    EXPECT_EQ(CustomRepeatDraft::weekdayOrder(2), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CustomRepeatDraft::weekdayOrder(1), (QList<int>{7, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CustomRepeatDraft::weekdayOrder(7), (QList<int>{6, 7, 1, 2, 3, 4, 5}));
}

TEST(CustomRepeatSheet, DoneSavesOnceAndCancelNever)
{
    L10n::configure(QStringLiteral("en"), {});
    QList<Recurrence> saved;
    CustomRepeatSheet sheet(std::nullopt, [&](const Recurrence& rule) { saved.append(rule); });
    sheet.findChild<QAbstractButton*>("repeat.day.5")->click();
    // A day is picked first, so there is something cancelling could wrongly save. The same sheet
    // then still holds day 5 when Done is pressed.
    sheet.findChild<QAbstractButton*>("repeat.custom.cancel")->click();
    EXPECT_TRUE(saved.isEmpty());
    sheet.findChild<QAbstractButton*>("repeat.custom.done")->click();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).byWeekday, QList<qint64>{5});
}

} // namespace custom_repeat_draft_test
