/*
 * Feeds task titles in several languages to DueFromTitle::parse and checks what comes back: the
 * title that remains, the due moment, the words taken out and the recurrence, if one was read. The
 * table test compares the whole Result, so a row also fixes what must stay empty. The later tests
 * cover durations counted from now, Moscow time for a viewer elsewhere, and days on which the
 * clocks change. The current time and the calendar are passed in, so the fixed dates hold whenever
 * the tests run.
 */
#include "ZazorKit/tasks/DueFromTitle.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <gtest/gtest.h>

// Of the recurrence only the frequency is shown, so two results that differ in weekdays or
// interval alone print alike; Qt::ISODate likewise leaves out milliseconds.
void PrintTo(const DueFromTitle::Result& r, std::ostream* out)
{
    *out << "title \"" << r.title.toStdString() << "\" due "
         << (r.due ? r.due->toString(Qt::ISODate).toStdString() : "-") << " matched "
         << (r.matched ? r.matched->toStdString() : "-") << " recurrence "
         << (r.recurrence ? int(r.recurrence->freq) : -1);
}

namespace due_from_title_tests {

using namespace calendar_test;
using DueFromTitle::Result;

struct Case {
    const char* title;
    const char* zone;
    const char* now;  // wall clock in the zone
    const char* title2;
    const char* due;  // wall clock in the zone, or nullptr
    const char* matched;
    std::optional<Recurrence> recurrence = std::nullopt;
};

// The rows write weekdays as numbers, with 1 for Monday and 5 for Friday. The monthly rows leave
// them unset, and there the day of the month shows only in the due date.
Recurrence repeat(Recurrence::Freq freq, std::optional<QList<qint64>> weekdays = std::nullopt)
{
    Recurrence r;
    r.freq = freq;
    r.interval = 1;
    r.byWeekday = weekdays;
    return r;
}

constexpr const char* berlin = "Europe/Berlin";
// This date is a Wednesday, so "в среду" means today and "во вторник" six days later, the 18th.
constexpr const char* wednesday = "2025-03-12T10:00:00";

// A date without a clock time is due at 23:59, and a clock time without a date is due today even
// if it has passed: "в 9" read at 11:30 gives 09:00 of the same day. If taking the words out would
// leave no title, as with "завтра" alone, nothing is read at all.
TEST(DueFromTitleTest, TitlesInBothLanguages)
{
    using namespace due_from_title_tests;
    using F = Recurrence::Freq;
    // Monthly rows take the next date with that day number: the 31st read on 10 April gives 31
    // May, as April ends on the 30th. A repeat goes before a second date: in "зарядка каждый день
    // завтра в 8" the word "завтра" stays in the title, and the matched text joins the two pieces
    // around it. Matched text is in lower case, while the title keeps its capitals, as in "Call
    // Mom". An hour of 25 or an amount of 0 minutes is not read.
    const Case cases[] = {
        {"купить молоко завтра", berlin, wednesday, "купить молоко", "2025-03-13T23:59:00", "завтра"},
        {"позвонить маме в 9", berlin, "2025-03-12T11:30:00", "позвонить маме", "2025-03-12T09:00:00", "в 9"},
        {"отчёт каждый понедельник в 9:30", berlin, wednesday, "отчёт", "2025-03-17T09:30:00",
         "каждый понедельник в 9:30", repeat(F::weekly, QList<qint64>{1})},
        {"оплатить интернет 15 числа ежемесячно", berlin, wednesday, "оплатить интернет",
         "2025-03-15T23:59:00", "15 числа ежемесячно", repeat(F::monthly)},
        {"платёж каждое 31 число", berlin, "2025-04-10T10:00:00", "платёж", "2025-05-31T23:59:00",
         "каждое 31 число", repeat(F::monthly)},
        {"pay rent on the 1st of every month", berlin, wednesday, "pay rent", "2025-04-01T23:59:00",
         "on the 1st of every month", repeat(F::monthly)},
        {"сдать отчёт в среду", berlin, wednesday, "сдать отчёт", "2025-03-12T23:59:00", "в среду"},
        {"сдать отчёт во вторник", berlin, wednesday, "сдать отчёт", "2025-03-18T23:59:00", "во вторник"},
        {"Call Mom on Friday at 7", berlin, wednesday, "Call Mom", "2025-03-14T07:00:00", "on friday at 7"},
        {"купить хлеб, сегодня.", berlin, wednesday, "купить хлеб", "2025-03-12T23:59:00", "сегодня"},
        {"зарядка каждый день завтра в 8", berlin, wednesday, "зарядка завтра", "2025-03-12T08:00:00",
         "каждый день в 8", repeat(F::daily)},
        {"report in 2 weeks", berlin, wednesday, "report", "2025-03-26T23:59:00", "in 2 weeks"},
        {"visit grandma in a month", berlin, wednesday, "visit grandma", "2025-04-12T23:59:00",
         "in a month"},
        {"вынести мусор через три дня", berlin, wednesday, "вынести мусор", "2025-03-15T23:59:00",
         "через три дня"},
        {"стрижка 10:30", berlin, wednesday, "стрижка", "2025-03-12T10:30:00", "10:30"},
        {"встреча около 18:45", berlin, wednesday, "встреча", "2025-03-12T18:45:00", "около 18:45"},
        {"уборка послезавтра", berlin, wednesday, "уборка", "2025-03-14T23:59:00", "послезавтра"},
        {"dentist day after tomorrow", berlin, wednesday, "dentist", "2025-03-14T23:59:00", "day after tomorrow"},
        // A day of the month read on that very day is today.
        {"pay every month on the 12th", berlin, wednesday, "pay", "2025-03-12T23:59:00", "every month on the 12th",
         repeat(F::monthly)},
        {"взнос каждое 12 число", berlin, wednesday, "взнос", "2025-03-12T23:59:00", "каждое 12 число",
         repeat(F::monthly)},
        {"water plants every friday", berlin, wednesday, "water plants", "2025-03-14T23:59:00",
         "every friday", repeat(F::weekly, QList<qint64>{5})},
        // The date word at either end, or beside a single other word. The
        // word tables hold no Kazakh words: a Kazakh title is read by its
        // Russian or English date words and its clock times only.
        {"Завтра купить молоко", berlin, wednesday, "купить молоко", "2025-03-13T23:59:00", "завтра"},
        {"молоко завтра", berlin, wednesday, "молоко", "2025-03-13T23:59:00", "завтра"},
        {"Tomorrow gym", berlin, wednesday, "gym", "2025-03-13T23:59:00", "tomorrow"},
        {"gym tomorrow", berlin, wednesday, "gym", "2025-03-13T23:59:00", "tomorrow"},
        {"сүт алу завтра", berlin, wednesday, "сүт алу", "2025-03-13T23:59:00", "завтра"},
        {"дәрігер 10:30", berlin, wednesday, "дәрігер", "2025-03-12T10:30:00", "10:30"},
        {"ертең сүт алу", berlin, wednesday, "ертең сүт алу", nullptr, nullptr},
        // Date words are whole words: inside a longer word they are not read.
        {"приготовить завтрак", berlin, wednesday, "приготовить завтрак", nullptr, nullptr},
        {"сегодняшний отчёт", berlin, wednesday, "сегодняшний отчёт", nullptr, nullptr},
        {"todays list", berlin, wednesday, "todays list", nullptr, nullptr},
        {"завтрак завтра", berlin, wednesday, "завтрак", "2025-03-13T23:59:00", "завтра"},
        {"готовиться ко вторнику в 9", berlin, wednesday, "готовиться ко вторнику", "2025-03-12T09:00:00", "в 9"},
        // Nothing recognised: the title stays as typed, only its ends trimmed.
        {"tomorrow", berlin, wednesday, "tomorrow", nullptr, nullptr},
        {"сегодня.", berlin, wednesday, "сегодня.", nullptr, nullptr},
        {"ертең", berlin, wednesday, "ертең", nullptr, nullptr},
        {"через 2 часа", berlin, wednesday, "через 2 часа", nullptr, nullptr},
        {"позвонить через час в 9", berlin, wednesday, "позвонить через час в 9", nullptr, nullptr},
        {"завтра", berlin, wednesday, "завтра", nullptr, nullptr},
        {"в 10", berlin, wednesday, "в 10", nullptr, nullptr},
        {"каждый день", berlin, wednesday, "каждый день", nullptr, nullptr},
        {"ab", berlin, wednesday, "ab", nullptr, nullptr},
        {"  купить  хлеб  ", berlin, wednesday, "купить  хлеб", nullptr, nullptr},
        {"в 25 купить", berlin, wednesday, "в 25 купить", nullptr, nullptr},
        {"позвонить через 0 минут", berlin, wednesday, "позвонить через 0 минут", nullptr, nullptr},
        {"format 5 docs", berlin, wednesday, "format 5 docs", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Calendar calendar = in(c.zone);
        const Result result =
            DueFromTitle::parse(QString::fromUtf8(c.title), wall(c.zone, c.now), calendar);
        Result expected{QString::fromUtf8(c.title2), std::nullopt, c.recurrence, std::nullopt};
        if (c.due) {
            expected.due = wall(c.zone, c.due);
            expected.matched = QString::fromUtf8(c.matched);
        }
        EXPECT_EQ(result, expected) << c.title;
    }
}

// Hours and minutes are added to the very instant given, not to a rounded minute: two hours after
// 09:00:17.250Z is 11:00:17.250Z.
TEST(DueFromTitleTest, MinutesFromNowAreExact)
{
    const QDateTime now = at("2025-03-12T09:00:17.250Z");
    const Calendar calendar = in("Europe/Berlin");
    EXPECT_EQ(DueFromTitle::parse(QString::fromUtf8("сдать отчёт через 2 часа"), now, calendar),
              (Result{QString::fromUtf8("сдать отчёт"), now.addSecs(7200), std::nullopt,
                      QString::fromUtf8("через 2 часа")}));
    // The mark after the last matched word stays and is set off by a space, unlike the full stop
    // after "сегодня" in the table row about bread, which goes.
    EXPECT_EQ(DueFromTitle::parse("check oven in 15 minutes!", now, calendar),
              (Result{"check oven !", now.addSecs(900), std::nullopt, "in 15 minutes"}));
    EXPECT_EQ(DueFromTitle::parse(QString::fromUtf8("напомнить на через пятнадцать минут"), now,
                                  calendar)
                  .due,
              now.addSecs(900));
    // Other date words next to minutes cancel both.
    EXPECT_EQ(DueFromTitle::parse(QString::fromUtf8("полить цветы через час завтра"), now,
                                  calendar)
                  .due,
              std::nullopt);
}

// Moscow is three hours ahead of UTC and Almaty five, so 15:00 in Moscow is 12:00Z, or 17:00 on
// the viewer's clock.
TEST(DueFromTitleTest, MoscowTime)
{
    const Calendar almaty = in("Asia/Almaty");
    const QDateTime now = wall("Asia/Almaty", "2025-03-12T10:00:00");
    EXPECT_EQ(DueFromTitle::parse(QString::fromUtf8("встреча в 15 мск"), now, almaty),
              (Result{QString::fromUtf8("встреча"), at("2025-03-12T12:00:00Z"), std::nullopt,
                      QString::fromUtf8("в 15 мск")}));
    // Naming the zone with neither a day nor a clock time sets nothing, and the words stay in the
    // title.
    EXPECT_EQ(DueFromTitle::parse(QString::fromUtf8("созвон по мск"), now, almaty),
              (Result{QString::fromUtf8("созвон по мск"), std::nullopt, std::nullopt, std::nullopt}));
    // The day is Moscow's too: 01:00 in Almaty is still yesterday in Moscow.
    const QDateTime lateNight = wall("Asia/Almaty", "2025-03-13T01:00:00");
    // The moment is 20:00Z on the 12th, or 23:00 in Moscow, so the day ends there at 20:59Z, which
    // Almaty shows as 01:59 on the 13th.
    EXPECT_EQ(DueFromTitle::parse(QString::fromUtf8("эфир сегодня по мск"), lateNight, almaty).due,
              at("2025-03-12T20:59:00Z"));
}

// Expected values are in UTC, so that the offset used is checked too. Berlin goes from +1 to +2 at
// 01:00Z on 30 March, so 23:59 that evening is 21:59Z and the 3:00 taken for 2:30 is 01:00Z. In
// October the first 2:30 is still at +2, which is 00:30Z; the second would be 01:30Z.
TEST(DueFromTitleTest, DaylightSavingDays)
{
    const Calendar berlin = in("Europe/Berlin");
    // "Tomorrow" over the change is still a calendar day away.
    EXPECT_EQ(DueFromTitle::parse("pack tomorrow", wall("Europe/Berlin", "2025-03-29T10:00:00"),
                                  berlin)
                  .due,
              at("2025-03-30T21:59:00Z"));
    // 2:30 does not exist on that day: 3:00 is taken.
    EXPECT_EQ(DueFromTitle::parse("feed cat today at 2:30", wall("Europe/Berlin", "2025-03-30T10:00:00"),
                                  berlin)
                  .due,
              at("2025-03-30T01:00:00Z"));
    // 2:30 happens twice on the night the clocks go back: the first is taken.
    EXPECT_EQ(DueFromTitle::parse("feed cat today at 2:30", wall("Europe/Berlin", "2025-10-26T10:00:00"),
                                  berlin)
                  .due,
              at("2025-10-26T00:30:00Z"));
    // New York moves its clocks on 9 March, inside the week counted here: the 5th plus seven days
    // is the 12th, and 23:59 at -4 hours is 03:59Z on the 13th. The offset of the starting day,
    // -5, would give 04:59Z.
    const Calendar newYork = in("America/New_York");
    EXPECT_EQ(DueFromTitle::parse("taxes in 1 week", wall("America/New_York", "2025-03-05T10:00:00"),
                                  newYork)
                  .due,
              at("2025-03-13T03:59:00Z"));
}

} // namespace due_from_title_tests
