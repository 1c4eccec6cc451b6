// The desktop-locale forms for a table of locales: each keeps its own
// order of fields, separators and clock.

#include "l10n/engine/SystemDates.h"
#include "l10n/engine/SystemNumbers.h"
#include "l10n/tests/L10nStateGuard.h"
#include "l10n/tests/TestPrinters.h"

#include <functional>

#include <gtest/gtest.h>

namespace system_dates_test {

using L10n::SystemDates;

// A two-digit day that is the same in every form, so a difference between rows comes from the
// locale's wording and order.
const QDate friday(2026, 12, 18);
// Built from the date above and so must stay below it: objects in one source file are initialised
// in the order they are defined. The hour has one digit on purpose, as it shows whether a clock
// pads it: "9:05 AM" against "09:05".
const QDateTime morning(friday, QTime(9, 5), QTimeZone::utc());

// One form of a date or time with the text expected from each of the four locales.
struct Case
{
    const char* what;
    // Holds the call itself, so the same form can be run against each locale's object in turn.
    std::function<QString(const SystemDates&)> write;
    QString us;
    QString german;
    QString russian;
    QString kazakh;
};

// Each row is one method and each column one locale, so a row shows how the order moves: the
// German day stands before its month, the Kazakh year before the day, and the American month
// before both.
TEST(SystemDates, WritesEachFormInTheLocalesOwnOrder)
{
    // All four read instants in UTC, the zone in which the sample moment is built, so no row
    // shifts the hour or the date.
    const SystemDates us(QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
    const SystemDates german(QLocale(QLocale::German, QLocale::Germany), QTimeZone::utc());
    const SystemDates russian(QLocale(QLocale::Russian, QLocale::Russia), QTimeZone::utc());
    const SystemDates kazakh(QLocale(QLocale::Kazakh, QLocale::Kazakhstan), QTimeZone::utc());
    const Case cases[] = {
        {"weekday, day and month", [](const SystemDates& s) { return s.weekdayDayMonth(friday); },
         u"Friday, December 18"_qs, u"Freitag, 18. Dezember"_qs,
         u"пятница, 18 декабря"_qs, u"18 желтоқсан, жұма"_qs},
        {"weekday and day", [](const SystemDates& s) { return s.weekdayDay(friday); },
         u"Fri 18"_qs, u"Fr., 18"_qs,
         u"пт, 18"_qs, u"18, жм"_qs},
        {"day and month", [](const SystemDates& s) { return s.dayMonth(friday); },
         u"Dec 18"_qs, u"18. Dez."_qs,
         u"18 дек."_qs, u"18 жел."_qs},
        {"day, month and year", [](const SystemDates& s) { return s.dayMonth(friday, true); },
         u"Dec 18, 2026"_qs, u"18. Dez. 2026"_qs,
         u"18 дек. 2026 г."_qs, u"2026 ж. 18 жел."_qs},
        {"time", [](const SystemDates& s) { return s.time(morning); },
         u"9:05 AM"_qs, u"09:05"_qs,
         u"09:05"_qs, u"09:05"_qs},
        {"abbreviated date and time", [](const SystemDates& s) { return s.abbreviatedDateTime(morning); },
         u"Dec 18, 2026, 9:05 AM"_qs, u"18. Dez. 2026, 09:05"_qs,
         u"18 дек. 2026 г., 09:05"_qs, u"2026 ж. 18 жел., 09:05"_qs},
        {"numeric date and time", [](const SystemDates& s) { return s.numericDateTime(morning); },
         u"12/18/26, 9:05 AM"_qs, u"18.12.26, 09:05"_qs,
         u"18.12.2026, 09:05"_qs, u"18.12.26, 09:05"_qs},
        {"capital", [](const SystemDates& s) { return s.capitalizedFirst(s.weekdayDayMonth(friday)); },
         u"Friday, December 18"_qs, u"Freitag, 18. Dezember"_qs,
         u"Пятница, 18 декабря"_qs, u"18 желтоқсан, жұма"_qs},
        {"short weekday, day and full month", [](const SystemDates& s) { return s.shortWeekdayDayMonth(friday); },
         u"Fri, December 18"_qs, u"Fr., 18. Dezember"_qs,
         u"пт, 18 декабря"_qs, u"18 желтоқсан, жм"_qs},
        {"the complete date", [](const SystemDates& s) { return s.fullDate(friday); },
         u"Friday, December 18, 2026"_qs, u"Freitag, 18. Dezember 2026"_qs,
         u"пятница, 18 декабря 2026 г."_qs, u"2026 ж. 18 желтоқсан, жұма"_qs},
        {"a month standing alone with its year", [](const SystemDates& s) { return s.monthYear(morning); },
         u"December 2026"_qs, u"Dezember 2026"_qs,
         u"декабрь 2026\u202Fг."_qs, u"2026\u202Fж. желтоқсан"_qs},
        {"day, month and time joined as the locale joins them",
         [](const SystemDates& s) { return s.dayMonthTime(morning, false); },
         u"December 18 at 9:05\u202FAM"_qs, u"18. Dezember um 09:05"_qs,
         u"18 декабря в 09:05"_qs, u"18 желтоқсан, 09:05"_qs},
        {"abbreviated weekday and time", [](const SystemDates& s) { return s.shortWeekdayTime(morning); },
         u"Fri 9:05\u202FAM"_qs, u"Fr., 09:05"_qs,
         u"пт 09:05"_qs, u"жм 09:05"_qs},
        {"day, abbreviated month and time", [](const SystemDates& s) { return s.dayMonthTime(morning, true); },
         u"Dec 18, 9:05\u202FAM"_qs, u"18. Dez., 09:05"_qs,
         u"18 дек., 09:05"_qs, u"18 жел., 09:05"_qs},
    };
    for (const Case& c : cases) {
        // The description says which form failed; the line of the failed expectation says which
        // locale.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.write(us), c.us);
        EXPECT_EQ(c.write(german), c.german);
        EXPECT_EQ(c.write(russian), c.russian);
        EXPECT_EQ(c.write(kazakh), c.kazakh);
    }
}

// A date and its time are joined with the locale's own words, also where
// they are no comma: a Japanese date runs into its time after a space.
TEST(SystemDates, ADateAndItsTimeAreJoinedAsTheLocaleJoinsThem)
{
    // Only the joints are listed here. The dates and times around them come from the object under
    // test, so a changed month name does not fail this test, but a changed separator does.
    const struct {
        QLocale locale;
        QString afterAbbreviated;
        QString afterNumeric;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u", "_qs, u", "_qs},
        {QLocale(QLocale::Russian, QLocale::Russia), u", "_qs, u", "_qs},
        {QLocale(QLocale::Kazakh, QLocale::Kazakhstan), u", "_qs, u", "_qs},
        {QLocale(QLocale::Japanese, QLocale::Japan), u" "_qs, u" "_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const SystemDates dates(c.locale, QTimeZone::utc());
        // Passing true adds the year, which the abbreviated form carries. For the American locale
        // this compares "Dec 18, 2026, 9:05 AM" with its own date, ", " and its own time.
        EXPECT_EQ(dates.abbreviatedDateTime(morning),
                  dates.dayMonth(friday, true) + c.afterAbbreviated + dates.time(morning));
        // The numeric form may be joined differently from the abbreviated one, so it has a
        // separator of its own in the table.
        EXPECT_EQ(dates.numericDateTime(morning), dates.numericDate(friday) + c.afterNumeric + dates.time(morning));
    }
}

// A locale whose short clock carries seconds (C, a bare desktop's) still
// writes hours and minutes.
TEST(SystemDates, TheClockHasNoSeconds)
{
    // The C locale also has no compact numeric date here: it is expected to write the month as a
    // word, "18 Dec 2026".
    const SystemDates bare(QLocale::c(), QTimeZone::utc());
    EXPECT_EQ(bare.time(morning), u"09:05"_qs);
    EXPECT_EQ(bare.numericDateTime(morning), u"18 Dec 2026, 09:05"_qs);
    // Dropping the seconds must keep the locale's own separator and padding: Finnish writes a dot
    // and leaves the hour at one digit.
    const SystemDates finnish(QLocale(QLocale::Finnish, QLocale::Finland), QTimeZone::utc());
    EXPECT_EQ(finnish.time(morning), u"9.05"_qs);
}

// The zone can move an instant to another day. 22:30 UTC on the 18th is 03:30 on the 19th in
// Almaty, five hours ahead, so both the date and the clock have to be converted before anything is
// written.
TEST(SystemDates, ReadsAnInstantInItsZone)
{
    const SystemDates almaty(QLocale(QLocale::Russian, QLocale::Russia), QTimeZone("Asia/Almaty"));
    const QDateTime lateEvening(QDate(2026, 12, 18), QTime(22, 30), QTimeZone::utc());
    EXPECT_EQ(almaty.dateOf(lateEvening), QDate(2026, 12, 19));
    // The expected clock comes from Qt's short format for the same locale, so this line checks the
    // conversion of the hour and not the spelling of the time.
    EXPECT_EQ(almaty.time(lateEvening), almaty.locale().toString(QTime(3, 30), QLocale::ShortFormat));
    EXPECT_EQ(almaty.dayMonthTime(lateEvening, true), u"19 дек., 03:30"_qs);
}

// Base of the tests that call L10n::configure. The tests above set no interface language and need
// no fixture.
class SystemWords : public L10nStateGuard
{
};

// A relative time takes the words of the locale's own language where the
// catalogue has it, else the interface language's, and the locale's digits;
// further off than a week it counts weeks, months and years.
TEST_F(SystemWords, ARelativeTimeReadsInTheLocalesLanguageOrTheInterfaces)
{
    struct RelativeCase {
        const char* what;
        QLocale locale;
        // The language set for the interface before the row runs. It mostly differs from the
        // locale's language, so the text shows which of the two supplied the words.
        const char* interface;
        QDateTime moment;
        QString text;
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    // Distances are counted from the sample morning at 09:05. Ten hours back is 23:05 of the day
    // before, so the text is "yesterday" although less than a day has passed. Units are whole: 75
    // days back gives 2 months, 15 days ahead 2 weeks, and 3 * 365 + 10 days back 3 years. A
    // distance of one unit is named instead of counted, as with 10 days back, "last week", and 400
    // days back, "last year".
    const RelativeCase cases[] = {
        {"English words whatever the interface", QLocale(QLocale::English, QLocale::UnitedStates), "ru",
         morning.addSecs(-3 * 60), u"3 minutes ago"_qs},
        {"Kazakh words", QLocale(QLocale::Kazakh, QLocale::Kazakhstan), "en", morning.addSecs(-2 * 3600),
         u"2 сағат бұрын"_qs},
        {"the day before, a few hours back", QLocale(QLocale::Russian, QLocale::Russia), "kk",
         morning.addSecs(-10 * 3600), u"вчера"_qs},
        {"no catalogue for German: the interface's words", german, "ru", morning.addDays(-5), u"5 дней назад"_qs},
        {"the locale's digits", QLocale(QLocale::Arabic, QLocale::Egypt), "en", morning.addSecs(-5 * 60),
         u"\u0665 minutes ago"_qs},
        // Past a week: whole weeks, months and years, one of them named.
        {"the week before is named", QLocale(QLocale::Russian, QLocale::Russia), "en", morning.addDays(-10),
         u"на прошлой неделе"_qs},
        {"weeks in the locale's digits", QLocale(QLocale::Arabic, QLocale::Egypt), "en", morning.addDays(-21),
         u"\u0663 weeks ago"_qs},
        {"the month before, in the interface's words", german, "kk", morning.addDays(-30), u"өткен айда"_qs},
        {"whole months", QLocale(QLocale::English, QLocale::UnitedStates), "ru", morning.addDays(-75),
         u"2 months ago"_qs},
        {"the year before is named", QLocale(QLocale::English, QLocale::UnitedStates), "ru", morning.addDays(-400),
         u"last year"_qs},
        {"whole years", QLocale(QLocale::Russian, QLocale::Russia), "en", morning.addDays(-3 * 365 - 10),
         u"3 года назад"_qs},
        {"weeks ahead", QLocale(QLocale::Kazakh, QLocale::Kazakhstan), "en", morning.addDays(15),
         u"2 аптадан кейін"_qs},
        {"the month after is named", QLocale(QLocale::English, QLocale::UnitedStates), "kk", morning.addDays(40),
         u"next month"_qs},
    };
    for (const RelativeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Configured anew for each row and before the text is written, since the rows switch
        // between interface languages.
        L10n::configure(QString::fromLatin1(c.interface), {});
        // The second argument stands for the present moment, so the result does not depend on the
        // real clock.
        EXPECT_EQ(SystemDates(c.locale, QTimeZone::utc()).relative(c.moment, morning), c.text);
    }
}

// Percentages and sizes as each locale writes its numbers; the unit words
// follow the relative times' choice of language.
TEST_F(SystemWords, NumbersReadAsTheLocaleWritesThem)
{
    // One interface language for all rows. This is why the German and C locales are expected to
    // show Russian unit words while keeping their own number format.
    L10n::configure(u"ru"_qs, {});
    struct NumberCase {
        QLocale locale;
        QString percent;
        QString sizes;
    };
    // Joins three sizes into one string, so a single comparison covers bytes, a fraction and a
    // whole number. The units step by 1000: 48,000 gives 48 KB and 1,500,000 gives 1.5 MB, where
    // steps of 1024 would give about 47 and 1.4.
    const auto sizes = [](const L10n::SystemNumbers& n) {
        return n.fileSize(512) + u" / "_qs + n.fileSize(1'500'000) + u" / "_qs + n.fileSize(48'000);
    };
    const NumberCase cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u"45%"_qs, u"512 bytes / 1.5 MB / 48 KB"_qs},
        {QLocale(QLocale::Russian, QLocale::Russia), u"45\u00A0%"_qs, u"512 байт / 1,5 МБ / 48 КБ"_qs},
        {QLocale(QLocale::Kazakh, QLocale::Kazakhstan), u"45%"_qs, u"512 байт / 1,5 МБ / 48 КБ"_qs},
        {QLocale(QLocale::German, QLocale::Germany), u"45\u00A0%"_qs, u"512 байт / 1,5 МБ / 48 КБ"_qs},
        {QLocale::c(), u"45%"_qs, u"512 байт / 1.5 МБ / 48 КБ"_qs},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const L10n::SystemNumbers numbers(c.locale);
        EXPECT_EQ(numbers.percent(0.452), c.percent);
        EXPECT_EQ(sizes(numbers), c.sizes);
    }
}

}  // namespace system_dates_test
