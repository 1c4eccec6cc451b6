/*
 * Checks the rules that turn the state of the quick-add form into the record to save, the line
 * that tells when it happens, and the interval it covers. A test fills a form state, passes it
 * with a fixed reference time and a Berlin calendar, and compares the result; the rules get the
 * current time as an argument, so results do not depend on the day of the run. Dates, clocks and
 * repeats found in the title take precedence over the form's fields. The language setting is
 * global, so each test that relies on it sets it first.
 */
#include "DozudOru/calendar/quickadd/QuickAddRules.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Smart.h"

#include <gtest/gtest.h>

namespace quick_add_record_test {

const Calendar berlin(QTimeZone("Europe/Berlin"));

QDateTime wall(const char* localIso)
{
    QDateTime value = QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate);
    // Replaces the zone and keeps the clock reading, so the text means Berlin time on a machine in
    // another zone. For example, 10:00 on 12 March becomes 09:00 UTC.
    value.setTimeZone(QTimeZone("Europe/Berlin"));
    return value.toUTC();
}

// A null pointer in the tables stands for an expected time that must be absent.
std::optional<QDateTime> maybeWall(const char* localIso)
{
    return localIso ? std::optional<QDateTime>(wall(localIso)) : std::nullopt;
}

// The form opened on Wednesday 12 March 2025 in Berlin.
const QDateTime wednesday = wall("2025-03-12T10:00:00");

// One row of the table: what the form holds, then what must be saved. Times are Berlin clock
// readings.
struct Case {
    const char* name;
    const char* title;
    ItemType type;
    // Not a part of the form state; it is handed to the rules separately and decides whether a
    // task gets a start.
    bool openedWithStart;
    bool scheduled;
    bool allDay;
    const char* from;
    const char* to;
    // Expected.
    const char* savedTitle;
    const char* startAt;
    const char* dueAt;
    std::optional<Recurrence::Freq> repeat;
};

// Reads only the input columns, so callers that check the result by hand leave the expected ones
// blank.
QuickAddState form(const Case& c)
{
    QuickAddState state;
    state.initialized = true;
    state.spaceId = QStringLiteral("s1");
    state.title = QString::fromUtf8(c.title);
    state.type = c.type;
    state.scheduled = c.scheduled;
    state.allDay = c.allDay;
    state.time = wall(c.from);
    state.endTime = wall(c.to);
    return state;
}

TEST(QuickAddRecord, TypedTitlesGiveTheSavedTimesAndTitle)
{
    L10n::configure(QStringLiteral("en"), {});
    // The dates count from Wednesday the 12th: Friday is the 14th, the first Monday the 17th and
    // the next Tuesday the 18th. A clock in the title moves the start and the form supplies the
    // length: 10:00 to 11:30 is 90 minutes, so "at 7" ends at 08:30. Lengths under 15 minutes are
    // raised, so 14:00 to 14:05 becomes 09:30 to 09:45. A day without a clock is due at 23:59 and
    // has no start. Russian and English phrases are both understood while the interface is
    // English.
    const QList<Case> cases{
        {"day only: due at 23:59, no start", "купить молоко завтра", ItemType::task, false, true, false,
         "2025-03-12T09:00:00", "2025-03-12T10:00:00", "купить молоко", nullptr, "2025-03-13T23:59:00", {}},
        {"an event keeps the form's length", "Call Mom on Friday at 7", ItemType::event, false, true, false,
         "2025-03-12T10:00:00", "2025-03-12T11:30:00", "Call Mom", "2025-03-14T07:00:00", "2025-03-14T08:30:00", {}},
        {"a slot of the grid gives a task a start; 15 minutes at least", "отчёт каждый понедельник в 9:30",
         ItemType::task, true, true, false, "2025-03-12T14:00:00", "2025-03-12T14:05:00", "отчёт",
         "2025-03-17T09:30:00", "2025-03-17T09:45:00", Recurrence::Freq::weekly},
        {"a clock in the title, a task without a slot", "стрижка 10:30", ItemType::task, false, false, false,
         "2025-03-12T09:00:00", "2025-03-12T10:00:00", "стрижка", nullptr, "2025-03-12T10:30:00", {}},
        {"repeat phrase of the title", "water plants every friday", ItemType::task, false, true, false,
         "2025-03-12T09:00:00", "2025-03-12T10:00:00", "water plants", nullptr, "2025-03-14T23:59:00",
         Recurrence::Freq::weekly},
        {"no date, not due: spaces trimmed, nothing timed", "  Plain title\t", ItemType::task, false, false, false,
         "2025-03-12T09:00:00", "2025-03-12T10:00:00", "Plain title", nullptr, nullptr, {}},
        {"all day, even an event, has no start", "Holiday", ItemType::event, true, true, true,
         "2025-03-20T09:00:00", "2025-03-20T10:00:00", "Holiday", nullptr, "2025-03-20T23:59:00", {}},
        {"a five-minute event lasts 15", "Meeting", ItemType::event, false, true, false, "2025-03-12T10:00:00",
         "2025-03-12T10:05:00", "Meeting", "2025-03-12T10:00:00", "2025-03-12T10:15:00", {}},
        {"a task without a slot is due at its time", "Meeting", ItemType::task, false, true, false,
         "2025-03-12T14:30:00", "2025-03-12T15:30:00", "Meeting", nullptr, "2025-03-12T14:30:00", {}},
        {"a task from a slot spans it", "Meeting", ItemType::task, true, true, false, "2025-03-12T14:30:00",
         "2025-03-12T15:30:00", "Meeting", "2025-03-12T14:30:00", "2025-03-12T15:30:00", {}},
        {"a day named in the title wins over the form", "сдать отчёт во вторник", ItemType::event, true, false, true,
         "2025-03-12T14:30:00", "2025-03-12T15:30:00", "сдать отчёт", nullptr, "2025-03-18T23:59:00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuickAddRules::Record record = QuickAddRules::record(form(c), wednesday, c.openedWithStart, false, berlin);
        // Stops here if nothing was made, because the checks below read through the item.
        ASSERT_TRUE(record.item);
        EXPECT_FALSE(record.failure);
        EXPECT_EQ(record.item->title, QString::fromUtf8(c.savedTitle));
        EXPECT_EQ(record.item->type, c.type);
        EXPECT_EQ(record.item->startAt, maybeWall(c.startAt));
        EXPECT_EQ(record.item->dueAt, maybeWall(c.dueAt));
        // Maps a missing repeat to an empty value, so rows with and without one compare the same
        // way.
        EXPECT_EQ(record.item->recurrence ? std::optional(record.item->recurrence->freq) : std::nullopt, c.repeat);
        EXPECT_EQ(record.item->important, false);
        EXPECT_EQ(record.item->assignees, QList<Assignee>());
        EXPECT_FALSE(record.item->notes);
        EXPECT_FALSE(record.item->place);
    }
}

TEST(QuickAddRecord, ChosenRepeatStepsNotesPlaceAndSlots)
{
    L10n::configure(QStringLiteral("en"), {});
    QuickAddState state = form({"", "water plants every friday", ItemType::task, false, true, false,
                                "2025-03-12T09:00:00", "2025-03-12T10:00:00", "", nullptr, nullptr, {}});
    // "Never" chosen in the menu wins over the title's repeat.
    state.hasChosenRepeat = true;
    state.steps = {{QUuid::createUuid(), QStringLiteral(" first ")}, {QUuid::createUuid(), QStringLiteral(" \n ")}};
    // Text still in the input field counts as a step and goes after the added ones.
    state.newStep = QStringLiteral("typed, not added");
    state.notes = QStringLiteral("\n keep me as typed \n");
    state.area = QStringLiteral("left");
    state.assignees = {{Assignee::Kind::person, QStringLiteral("p1")}};

    QuickAddRules::Record record = QuickAddRules::record(state, wednesday, false, true, berlin);
    ASSERT_TRUE(record.item);
    EXPECT_FALSE(record.item->recurrence);
    // Steps are trimmed and blank ones dropped: " first " becomes "first", and the one made of
    // spaces and a line break disappears.
    EXPECT_EQ(record.item->steps, (QList<SyncMutations::NewItem::NewStep>{{"first"}, {"typed, not added"}}));
    // Notes keep their outer spaces and line breaks, unlike titles and steps.
    EXPECT_EQ(record.item->notes, state.notes);
    EXPECT_EQ(record.item->place, (ItemPlace{QStringLiteral("left"), std::nullopt, std::nullopt}));
    EXPECT_EQ(record.item->assignees, state.assignees);

    // Without the pixel world, or on the house, no place is sent; blank notes neither.
    state.notes = QStringLiteral(" \n\t");
    // The area is still "left" here, so the flag alone takes the place away.
    EXPECT_FALSE(QuickAddRules::record(state, wednesday, false, false, berlin).item->place);
    EXPECT_FALSE(QuickAddRules::record(state, wednesday, false, false, berlin).item->notes);
    state.area = QStringLiteral("house");
    EXPECT_FALSE(QuickAddRules::record(state, wednesday, false, true, berlin).item->place);

    // Time slots: no start, due at the end of the day.
    state.title = QStringLiteral("Gym");
    state.type = ItemType::event;
    state.time = wall("2025-03-20T18:00:00");
    state.schedule = Schedule{{{QStringLiteral("18:00"), QStringLiteral("19:00")}}, {}, {}, QStringLiteral("Europe/Berlin")};
    // An event opened from a slot would normally start at 18:00; the schedule overrides this, and
    // only the day of the form's time is used.
    record = QuickAddRules::record(state, wednesday, true, false, berlin);
    EXPECT_FALSE(record.item->startAt);
    EXPECT_EQ(record.item->dueAt, wall("2025-03-20T23:59:00"));
    EXPECT_EQ(record.item->schedule, state.schedule);

    // A step of 2001 code units stops the save; 2000 pass.
    state.newStep = QString(2000, QLatin1Char('x'));
    EXPECT_TRUE(QuickAddRules::record(state, wednesday, false, false, berlin).item);
    state.newStep += QLatin1Char('x');
    record = QuickAddRules::record(state, wednesday, false, false, berlin);
    // A failure comes with no item, so nothing can be saved by mistake with the long step cut or
    // left out.
    EXPECT_FALSE(record.item);
    EXPECT_EQ(record.failure, L10n::Item::Card::stepTooLong(2000));
}

TEST(QuickAddRecord, WhenLineAndFormInterval)
{
    L10n::configure(QStringLiteral("en"), {});
    QuickAddState state = form({"", "", ItemType::task, false, false, false, "2025-03-14T15:00:00",
                                "2025-03-14T16:30:00", "", nullptr, nullptr, {}});
    // No title, and the form is not scheduled: its times of 15:00 to 16:30 are ignored.
    EXPECT_EQ(QuickAddRules::whenText(state, wednesday, false, berlin), L10n::Smart::unscheduled());
    EXPECT_FALSE(QuickAddRules::formInterval(state, wednesday, berlin));

    // "Tomorrow" is read against the reference day, not today.
    state.parseDay = berlin.startOfDay(wall("2025-03-14T15:00:00"));
    state.title = QString::fromUtf8("уборка завтра");
    const QString line = QuickAddRules::whenText(state, wednesday, true, berlin);
    EXPECT_TRUE(line.endsWith(QStringLiteral(" \u00B7 ") + L10n::Calendar::New::allDay())) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("15"))) << line.toStdString();
    // A day without a clock has no interval to draw.
    EXPECT_FALSE(QuickAddRules::formInterval(state, wednesday, berlin));

    // A clock in the title keeps the form's 90 minutes.
    state.parseDay.reset();
    state.title = QString::fromUtf8("встреча в 10");
    // The form is still unscheduled; the clock in the title is enough to give an interval. 15:00
    // to 16:30 lends its 90 minutes, hence 10:00 to 11:30.
    EXPECT_EQ(QuickAddRules::formInterval(state, wednesday, berlin),
              CalendarInterval(wall("2025-03-12T10:00:00"), wall("2025-03-12T11:30:00")));
    // The day and each end in the short time style of the desktop's locale,
    // one en dash between, no spaces, whatever the interface language.
    const struct {
        QLocale locale;
        const char* language;
        const char* line;
    } locales[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "ru", "Wed, March 12 · 10:00 AM–11:30 AM"},
        {QLocale(QLocale::Russian, QLocale::Russia), "en", "ср, 12 марта · 10:00–11:30"},
        {QLocale(QLocale::Kazakh, QLocale::Kazakhstan), "en", "12 наурыз, ср · 10:00–11:30"},
    };
    for (const auto& c : locales) {
        L10n::configure(QString::fromLatin1(c.language), {});
        EXPECT_EQ(QuickAddRules::whenText(state, wednesday, true, berlin, c.locale), QString::fromUtf8(c.line))
            << c.language;
    }
    // The loop left another language set, and this setting outlives the loop.
    L10n::configure(QStringLiteral("en"), {});
    // A task not opened from a slot has no start, so the line shows no range.
    EXPECT_FALSE(QuickAddRules::whenText(state, wednesday, false, berlin).contains(QChar(0x2013)));

    // An end before the start still spans 15 minutes; a schedule spans nothing.
    state.title = QStringLiteral("plain");
    // The title no longer names a time, so the form's own times count from here on.
    state.scheduled = true;
    state.endTime = state.time.addSecs(-600);
    // The end is ten minutes before the start, and the length is raised to the minimum of 900
    // seconds.
    EXPECT_EQ(QuickAddRules::formInterval(state, wednesday, berlin),
              CalendarInterval(state.time, state.time.addSecs(900)));
    // Even a schedule without slots is enough to suppress the interval.
    state.schedule = Schedule{};
    EXPECT_FALSE(QuickAddRules::formInterval(state, wednesday, berlin));
}

TEST(QuickAddRecord, SmallRules)
{
    // The title is trimmed before joining, and the single space is added only when both parts have
    // text.
    const struct {
        const char* title;
        const char* dictated;
        const char* expected;
    } appended[]{{"  buy milk \t", "and bread", "buy milk and bread"},
                 {"", "dictated", "dictated"},
                 {"  kept  ", "", "kept"}};
    for (const auto& c : appended)
        EXPECT_EQ(QuickAddRules::appendedTitle(c.title, c.dictated), QString::fromUtf8(c.expected));

    const QDateTime ten = wall("2025-03-12T10:00:00");
    // Lengths in seconds: 90 minutes survive the move, while zero and negative lengths become 15
    // minutes.
    const struct {
        qint64 length;
        qint64 kept;
    } moves[]{{5400, 5400}, {0, 900}, {-3600, 900}};
    for (const auto& c : moves) {
        // Late enough that the 90-minute case ends at 01:00 the next day, so the end must carry
        // its date across midnight.
        const QDateTime start = wall("2025-03-12T23:30:00");
        const auto [from, to] = QuickAddRules::movedStart(ten, ten.addSecs(c.length), start);
        EXPECT_EQ(from, start);
        EXPECT_EQ(to, start.addSecs(c.kept));
    }

    // Without a given start the form begins at 09:00 of the reference day, even though the
    // reference time is already 10:00.
    EXPECT_EQ(QuickAddRules::firstStart(std::nullopt, wednesday, berlin), wall("2025-03-12T09:00:00"));
    // The minute before midnight is judged in the calendar's zone: this moment is 22:59 in UTC.
    // One minute earlier is an ordinary time.
    EXPECT_TRUE(QuickAddRules::isAllDayMarker(wall("2025-03-12T23:59:00"), berlin));
    EXPECT_FALSE(QuickAddRules::isAllDayMarker(wall("2025-03-12T23:58:00"), berlin));

    Schedule overlapping{{{QStringLiteral("09:00"), QStringLiteral("10:00")}}, {}, {}, {}};
    EXPECT_TRUE(QuickAddRules::scheduleValid(overlapping));
    // The second slot starts at 09:30, before the first ends at 10:00. The general slots are
    // unchanged and were valid, so the slots of a single date must be checked too.
    overlapping.dates = QMap<QString, QList<ScheduleSlot>>{
        {QStringLiteral("2025-03-20"), {{QStringLiteral("09:00"), QStringLiteral("10:00")}, {QStringLiteral("09:30"), QStringLiteral("11:00")}}}};
    EXPECT_FALSE(QuickAddRules::scheduleValid(overlapping));
}

}  // namespace quick_add_record_test
