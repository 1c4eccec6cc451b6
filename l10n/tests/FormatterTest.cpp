// The formatter's output for a table of moments, ranges and sizes in the
// three languages, written out as a reader expects to see them.

#include "l10n/engine/Formatter.h"
#include "l10n/engine/LocalePatterns.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/tests/L10nStateGuard.h"
#include "l10n/tests/TestPrinters.h"

#include <functional>

#include <gtest/gtest.h>

namespace formatter_test {

using namespace Qt::StringLiterals;
using L10n::Formatter;
using Length = Formatter::Length;

// The zone given to each formatter built with an explicit language. The three constants must stay
// in this order, because morning is initialised from the other two.
const QTimeZone almaty("Asia/Almaty");
const QDate friday(2026, 12, 18);
// 9:05 on the clock in Almaty. Rows that pass morning.toUTC() hand over the same instant with
// another clock reading and still expect 9:05, which shows that the formatter converts to its own
// zone before writing.
const QDateTime morning(friday, QTime(9, 5), almaty);

// One row of the table: a call and the text it must give in each language. The expected texts are
// literals, so a change in the locale data that Qt or ICU supplies can fail a row without any
// change in the formatter.
struct Case
{
    const char* what;
    // Takes the formatter as a parameter so that the same call can run once per language. Several
    // rows join two or more results with " / " to check neighbouring inputs in one string.
    std::function<QString(const Formatter&)> write;
    QString en;
    QString ru;
    QString kk;
};

// U+00A0, the group separator of Russian and Kazakh numbers.
const QString nbsp = u"\u00A0"_s;

// Rows on relative time pass morning as the present. Ten hours earlier is 23:05 on December 17, so
// the answer is "yesterday" although less than a day has passed; 2 hours 10 minutes ahead drops
// the rest and gives "in 2 hours"; thirty days back is past the week and gives the date, November
// 18.
const QList<Case>& cases()
{
    // Built on the first call, inside a running test, when the namespace constants used by the
    // rows are already initialised. Among the sizes, 999'960 bytes is 999.96 KB, which would round
    // to 1000 KB at one decimal, so the row expects the next unit, "1 MB".
    static const QList<Case> table{
        {"time", [](const Formatter& f) { return f.time(morning); }, u"9:05 AM"_s, u"09:05"_s, u"09:05"_s},
        {"time read in the formatter's zone",
         [](const Formatter& f) { return f.time(morning.toUTC()); }, u"9:05 AM"_s, u"09:05"_s, u"09:05"_s},
        {"time range within a half day",
         [](const Formatter& f) { return f.timeRange(QTime(9, 0), QTime(10, 30)); }, u"9:00 \u2013 10:30 AM"_s,
         u"09:00\u201310:30"_s, u"09:00\u201310:30"_s},
        {"time range within an afternoon",
         [](const Formatter& f) { return f.timeRange(QTime(17, 0), QTime(18, 0)); }, u"5:00 \u2013 6:00 PM"_s,
         u"17:00\u201318:00"_s, u"17:00\u201318:00"_s},
        {"time range across noon",
         [](const Formatter& f) { return f.timeRange(QTime(11, 0), QTime(13, 0)); },
         u"11:00 AM \u2013 1:00 PM"_s, u"11:00\u201313:00"_s, u"11:00\u201313:00"_s},
        {"instants across midnight",
         [](const Formatter& f) { return f.timeRange(QDateTime(friday, QTime(23, 0), almaty),
                                                     QDateTime(friday.addDays(1), QTime(1, 0), almaty)); },
         u"Dec 18, 11:00 PM \u2013 Dec 19, 1:00 AM"_s, u"18 дек., 23:00 \u2013 19 дек., 01:00"_s,
         u"18 жел., 23:00 \u2013 19 жел., 01:00"_s},
        {"a day and its time joined with the locale's words for the day's length",
         [](const Formatter& f) { return f.dayMonthTime(morning) + u" / "_s + f.dayMonthTime(morning, Length::full); },
         u"Dec 18, 9:05 AM / December 18 at 9:05 AM"_s, u"18 дек., 09:05 / 18 декабря в 09:05"_s,
         u"18 жел., 09:05 / 18 желтоқсан, 09:05"_s},
        {"an abbreviated date with its year and time",
         [](const Formatter& f) { return f.dayMonthYearTime(morning); }, u"Dec 18, 2026, 9:05 AM"_s,
         u"18 дек. 2026 г., 09:05"_s, u"2026 ж. 18 жел., 09:05"_s},
        {"hour label", [](const Formatter& f) { return f.hourLabel(13); }, u"1 PM"_s, u"13:00"_s, u"13:00"_s},
        {"short date", [](const Formatter& f) { return f.shortDate(QDate(2026, 3, 5)); }, u"3/5/2026"_s,
         u"05.03.2026"_s, u"05.03.2026"_s},
        {"a numeric date and its time joined with the locale's words for a numeric date",
         [](const Formatter& f) { return f.shortDateTime(morning) + u" / "_s + f.shortDateTime(morning.toUTC()); },
         u"12/18/2026, 9:05 AM / 12/18/2026, 9:05 AM"_s, u"18.12.2026, 09:05 / 18.12.2026, 09:05"_s,
         u"18.12.2026, 09:05 / 18.12.2026, 09:05"_s},
        {"day and month take the month inside a date",
         [](const Formatter& f) { return f.dayMonth(friday); }, u"December 18"_s, u"18 декабря"_s,
         u"18 желтоқсан"_s},
        {"abbreviated day and month", [](const Formatter& f) { return f.dayMonth(friday, Length::abbreviated); },
         u"Dec 18"_s, u"18 дек."_s, u"18 жел."_s},
        {"day, month and year in small letters",
         [](const Formatter& f) { return f.dayMonthYear(friday); }, u"December 18, 2026"_s,
         u"18 декабря 2026 г."_s, u"2026 ж. 18 желтоқсан"_s},
        {"the year only when it is not this one",
         [](const Formatter& f) { return f.dayMonthMaybeYear(friday, 2026) + u" / "_s
                                         + f.dayMonthMaybeYear(friday, 2027, Length::abbreviated); },
         u"December 18 / Dec 18, 2026"_s, u"18 декабря / 18 дек. 2026 г."_s,
         u"18 желтоқсан / 2026 ж. 18 жел."_s},
        {"weekday with the day", [](const Formatter& f) { return f.weekdayDayMonth(friday); },
         u"Friday, December 18"_s, u"пятница, 18 декабря"_s, u"18 желтоқсан, жұма"_s},
        {"the complete date", [](const Formatter& f) { return f.fullDate(friday); },
         u"Friday, December 18, 2026"_s, u"пятница, 18 декабря 2026 г."_s, u"2026 ж. 18 желтоқсан, жұма"_s},
        {"a month's title stands alone with a capital",
         [](const Formatter& f) { return f.monthTitle(friday) + u" / "_s + f.monthTitle(2026, 3); },
         u"December 2026 / March 2026"_s, u"Декабрь 2026 / Март 2026"_s, u"Желтоқсан 2026 / Наурыз 2026"_s},
        {"weekday column heads",
         [](const Formatter& f) { return f.weekdayName(1, Length::abbreviated, true) + u' '
                                         + f.weekdayName(7, Length::abbreviated, true); },
         u"Mon Sun"_s, u"Пн Вс"_s, u"Дс Жс"_s},
        {"a moment ago is just now, never zero minutes",
         [](const Formatter& f) { return f.relative(morning.addSecs(-20), morning); }, u"just now"_s,
         u"только что"_s, u"жаңа ғана"_s},
        {"minutes ago in plural forms",
         [](const Formatter& f) { return f.relative(morning.addSecs(-60), morning) + u" / "_s
                                         + f.relative(morning.addSecs(-3 * 60), morning) + u" / "_s
                                         + f.relative(morning.addSecs(-5 * 60), morning); },
         u"1 minute ago / 3 minutes ago / 5 minutes ago"_s, u"1 минуту назад / 3 минуты назад / 5 минут назад"_s,
         u"1 минут бұрын / 3 минут бұрын / 5 минут бұрын"_s},
        {"hours ahead the same day",
         [](const Formatter& f) { return f.relative(morning.addSecs(2 * 3600 + 600), morning); },
         u"in 2 hours"_s, u"через 2 часа"_s, u"2 сағаттан кейін"_s},
        {"the day before is yesterday, even a few hours back",
         [](const Formatter& f) { return f.relative(morning.addSecs(-10 * 3600), morning); }, u"yesterday"_s,
         u"вчера"_s, u"кеше"_s},
        {"days ago within the week",
         [](const Formatter& f) { return f.relative(morning.addDays(-5), morning); }, u"5 days ago"_s,
         u"5 дней назад"_s, u"5 күн бұрын"_s},
        {"longer ago is the day itself",
         [](const Formatter& f) { return f.relative(morning.addDays(-30), morning); }, u"Nov 18"_s,
         u"18 нояб."_s, u"18 қар."_s},
        {"relative days",
         [](const Formatter& f) { return f.relativeDay(friday, friday) + u" / "_s
                                         + f.relativeDay(friday.addDays(1), friday) + u" / "_s
                                         + f.relativeDay(friday.addDays(3), friday); },
         u"Today / Tomorrow / Monday, December 21"_s, u"Сегодня / Завтра / Понедельник, 21 декабря"_s,
         u"Бүгін / Ертең / 21 желтоқсан, дүйсенбі"_s},
        {"bytes counted in plural forms",
         [](const Formatter& f) { return f.fileSize(1) + u" / "_s + f.fileSize(3) + u" / "_s + f.fileSize(512); },
         u"1 byte / 3 bytes / 512 bytes"_s, u"1 байт / 3 байта / 512 байт"_s, u"1 байт / 3 байт / 512 байт"_s},
        {"sizes in decimal units with the language's separator",
         [](const Formatter& f) { return f.fileSize(48'000) + u" / "_s + f.fileSize(1'500'000) + u" / "_s
                                         + f.fileSize(999'960) + u" / "_s + f.fileSize(2'300'000'000); },
         u"48 KB / 1.5 MB / 1 MB / 2.3 GB"_s, u"48 КБ / 1,5 МБ / 1 МБ / 2,3 ГБ"_s,
         u"48 КБ / 1,5 МБ / 1 МБ / 2,3 ГБ"_s},
        {"large counts group their digits", [](const Formatter& f) { return f.number(1'234'567); },
         u"1,234,567"_s, u"1"_s + nbsp + u"234"_s + nbsp + u"567"_s, u"1"_s + nbsp + u"234"_s + nbsp + u"567"_s},
        {"sentence case touches only the first letter",
         [](const Formatter& f) { return f.sentenceCase(f.weekdayDayMonth(friday)); }, u"Friday, December 18"_s,
         u"Пятница, 18 декабря"_s, u"18 желтоқсан, жұма"_s},
        {"title case gives every word a capital",
         [](const Formatter& f) { return f.titleCase(f.weekdayDayMonth(friday, Length::abbreviated, Length::full)); },
         u"Fri, December 18"_s, u"Пт, 18 Декабря"_s, u"18 Желтоқсан, Жм"_s},
        {"the names of locales, none for an unknown language",
         [](const Formatter& f) { return f.localeName(u"ru_RU"_s).value_or(u"none"_s) + u" / "_s
                                         + f.localeName(u"kk"_s).value_or(u"none"_s) + u" / "_s
                                         + f.localeName(u"xx_YY"_s).value_or(u"none"_s); },
         u"Russian (Russia) / Kazakh / none"_s, u"русский (Россия) / казахский / none"_s,
         u"орыс тілі (Ресей) / қазақ тілі / none"_s},
    };
    return table;
}

// Runs every row in every language. The comparison is an EXPECT, so one wrong cell does not hide
// the others, and the message names the row and the language.
TEST(Formatter, WritesTheTableInEachLanguage)
{
    for (const QString& language : {u"en"_s, u"ru"_s, u"kk"_s}) {
        const Formatter formatter(language, almaty);
        for (const Case& row : cases()) {
            // Whatever is neither "en" nor "ru" is compared with the Kazakh column. A language
            // added to the loop above therefore needs its own field in Case and its own branch
            // here.
            const QString expected = language == u"en" ? row.en : language == u"ru" ? row.ru : row.kk;
            EXPECT_EQ(row.write(formatter), expected) << row.what << " [" << language.toStdString() << "]";
        }
    }
}

// Each form is the locale's own, as ICU's patterns for the same fields
// write it (ICU keeps a number and its unit together with no-break spaces,
// which Qt's patterns leave plain), for days whose names are short or long.
TEST(Formatter, WritesTheLocalesOwnForms)
{
    // Pairs an ICU skeleton, the list of wanted fields without their order or punctuation, with
    // the formatter call that must give the same text.
    struct Form {
        const char* skeleton;
        std::function<QString(const Formatter&, const QDate&)> write;
    };
    // The letter j asks for the hour in the locale's own cycle, so one skeleton covers both 9:05
    // PM and 21:05. That entry ignores the day and fixes 21:05, which has to stay equal to the
    // time passed to fromSkeleton below.
    const Form forms[] = {
        {"jmm", [](const Formatter& f, const QDate&) { return f.time(QTime(21, 5)); }},
        {"yMd", [](const Formatter& f, const QDate& d) { return f.shortDate(d); }},
        {"MMMMd", [](const Formatter& f, const QDate& d) { return f.dayMonth(d); }},
        {"MMMd", [](const Formatter& f, const QDate& d) { return f.dayMonth(d, Length::abbreviated); }},
        {"yMMMMd", [](const Formatter& f, const QDate& d) { return f.dayMonthYear(d); }},
        {"yMMMd", [](const Formatter& f, const QDate& d) { return f.dayMonthYear(d, Length::abbreviated); }},
        {"MMMMEEEEd", [](const Formatter& f, const QDate& d) { return f.weekdayDayMonth(d); }},
        {"MMMEd", [](const Formatter& f, const QDate& d) { return f.weekdayDayMonth(d, Length::abbreviated); }},
        {"MMMMEd",
         [](const Formatter& f, const QDate& d) { return f.weekdayDayMonth(d, Length::abbreviated, Length::full); }},
        {"yMMMMEEEEd", [](const Formatter& f, const QDate& d) { return f.fullDate(d); }},
    };
    // Turns the no-break space and the narrow no-break space into plain ones. It takes its
    // argument by value, so the caller's string stays as it was.
    const auto plain = [](QString text) { return text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' '); };
    for (const QString& language : {u"en"_s, u"ru"_s, u"kk"_s}) {
        const Formatter formatter(language, almaty);
        // The days cover a two-digit and a one-digit day number, three different weekdays, and
        // May, whose full and abbreviated names are the same in English.
        for (const QDate& day : {friday, QDate(2026, 3, 5), QDate(2027, 5, 2)}) {
            for (const Form& form : forms) {
                const QString own = L10n::LocalePatterns::fromSkeleton(formatter.locale(), QDateTime(day, QTime(21, 5)),
                                                                       form.skeleton);
                // Only ICU's side goes through plain(), so the formatter itself must write
                // ordinary spaces here; a no-break space in its output fails the comparison.
                EXPECT_EQ(form.write(formatter, day), plain(own))
                    << form.skeleton << " " << day.toString(Qt::ISODate).toStdString() << " ["
                    << language.toStdString() << "]";
            }
        }
    }
}

// The week's column heads are the locale's own weekday-and-day form, the
// one the desktop's dates take too: its abbreviated weekday and its day in
// the order of the locale's weekday, day and month (ICU's), exactly its
// form of the two fields where that keeps the order (Russian, Kazakh).
TEST(Formatter, WritesAWeekdayWithItsDayInTheLocalesOwnForm)
{
    // Noon only completes the QDateTime: the skeletons used in this test (E, d, MMMEd and Ed) have
    // no time field.
    const auto own = [](const QLocale& locale, const QDate& day, const char* skeleton) {
        return L10n::LocalePatterns::fromSkeleton(locale, QDateTime(day, QTime(12, 0)), skeleton);
    };
    // Records the languages for which the exact comparison below really ran, one entry per day, so
    // that the end of the test can tell a passed check from a skipped one.
    QStringList exact;
    for (const QString& language : {u"en"_s, u"ru"_s, u"kk"_s}) {
        const Formatter formatter(language, almaty);
        const QLocale& locale = formatter.locale();
        for (const QDate& day : {friday, QDate(2026, 3, 5), QDate(2027, 5, 2)}) {
            const QString text = formatter.weekdayDay(day);
            const std::string where = day.toString(Qt::ISODate).toStdString() + " [" + language.toStdString() + "]";
            const QString weekday = own(locale, day, "E");
            const QString number = own(locale, day, "d");
            // Has to hold before the positions are compared: indexOf gives -1 for a missing part,
            // which would count as coming first. A failed ASSERT leaves the whole test, not just
            // this day.
            ASSERT_TRUE(text.contains(weekday) && text.contains(number)) << text.toStdString() << " " << where;
            const QString withMonth = own(locale, day, "MMMEd");
            // The expected order comes from the longer form. "Fri, Dec 18" has the weekday at 0
            // and the number at 9, so the weekday goes first; a Kazakh date such as "18 жел., жм"
            // gives the opposite.
            const bool weekdayFirst = withMonth.indexOf(weekday) < withMonth.indexOf(number);
            EXPECT_EQ(text.indexOf(weekday) < text.indexOf(number), weekdayFirst) << text.toStdString() << " " << where;
            const QString pair = own(locale, day, "Ed");
            // The locale's own weekday-and-day pair is required letter for letter only if it has
            // the order found above. A locale that writes "18 Fri" beside "Fri, Dec 18" is held to
            // the order alone.
            if ((pair.indexOf(weekday) < pair.indexOf(number)) == weekdayFirst) {
                EXPECT_EQ(text, pair) << where;
                exact << language;
            }
            // Runs for every language, including those that skip the exact comparison, so the
            // formatter and SystemDates cannot drift apart where ICU's pair is not used.
            EXPECT_EQ(text, L10n::SystemDates(locale, almaty).weekdayDay(day)) << "one form for both: " << where;
        }
    }
    // Without this the conditional comparison could be skipped for all languages and the test
    // would still pass. Russian and Kazakh must have reached it at least once; English is free to
    // miss it.
    EXPECT_TRUE(exact.contains(u"ru"_s) && exact.contains(u"kk"_s)) << exact.join(u' ').toStdString();
}

// A month with its year is the locale's: its standalone name and the year
// in the order of its long dates, with the words its dates give a year
// ("2026 г.", "2026 ж."); a month's page title keeps the name first.
TEST(Formatter, WritesAMonthWithItsYearInTheLocalesOwnForm)
{
    // Used below on the formatter's text, because the string searched for is joined with a plain
    // space while the formatter may put a no-break space after the year.
    const auto plain = [](QString text) { return text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' '); };
    for (const QString& language : {u"en"_s, u"ru"_s, u"kk"_s}) {
        const Formatter formatter(language, almaty);
        const QLocale& locale = formatter.locale();
        const QString longDate = locale.dateFormat(QLocale::LongFormat);
        // Reads the order from the pattern letters, not from a written date. In a pattern like "d
        // MMMM y" the y comes after the M, giving false; one that opens with the year, as Kazakh
        // dates do, gives true.
        const bool yearFirst = longDate.indexOf(u'y') < longDate.indexOf(u'M');
        for (const QDate& day : {friday, QDate(2026, 3, 5), QDate(2027, 5, 2)}) {
            const QString text = formatter.monthYear(day);
            const std::string where = day.toString(Qt::ISODate).toStdString() + " [" + language.toStdString() + "]";
            const QString year = QString::number(day.year());
            // Case is ignored because the name may stand at the start of the text with a capital,
            // while the locale's standalone name can be in small letters.
            const qsizetype month = text.indexOf(locale.standaloneMonthName(day.month()), 0, Qt::CaseInsensitive);
            // Both parts must be present before their order is compared, since a missing name
            // would leave month at -1 and make the order check meaningless.
            ASSERT_GE(month, 0) << text.toStdString() << " " << where;
            ASSERT_TRUE(text.contains(year)) << text.toStdString() << " " << where;
            EXPECT_EQ(text.indexOf(year) < month, yearFirst) << text.toStdString() << " " << where;
            // The year keeps the word the locale's long date gives it ("г.",
            // "ж."; none in English).
            const QString dated = locale.toString(day, QLocale::LongFormat);
            // The remainder starts right after the year's digits, so its first section, before the
            // space, is empty and the word is section 1. "18 декабря 2026 г." leaves " г." and
            // gives "г."; "2026 ж. 18 желтоқсан" gives "ж."; "December 18, 2026" leaves nothing
            // and gives an empty word.
            const QString word = dated.mid(dated.indexOf(year) + year.size()).section(u' ', 1, 1);
            // With no word after the year only the digits are required, so English does not need a
            // trailing space.
            const QString withWord = word.isEmpty() ? year : year + u' ' + word;
            EXPECT_TRUE(plain(text).contains(withWord)) << text.toStdString() << " " << where;
        }
        // Title text differs from monthYear here: even where the year leads in dates, the title
        // must open with the capitalised standalone name, as in "Желтоқсан 2026". Month 12 matches
        // the month of friday.
        const QString name = formatter.sentenceCase(formatter.monthName(12, Formatter::MonthForm::standalone));
        EXPECT_TRUE(formatter.monthTitle(friday).startsWith(name)) << language.toStdString();
    }
}

// Adds nothing to the guard but a suite name. GoogleTest does not let TEST and TEST_F share one,
// and Formatter is already taken by the plain tests above.
class FormatterLanguage : public L10nStateGuard
{
};

TEST_F(FormatterLanguage, FollowsTheInterfaceLanguageNotTheSystemLocale)
{
    // A default that differs from every language under test: if the formatter read QLocale's
    // default instead of the engine's language, German names would show up below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    L10n::configure(u"kk"_s, {});
    // A formatter without arguments is built anew for each check, after configure, so it is the
    // language set just before that must be picked up.
    EXPECT_EQ(Formatter().language(), u"kk"_s);
    EXPECT_EQ(Formatter().monthTitle(2026, 12), u"Желтоқсан 2026"_s);
    // A language without tables is written as English.
    EXPECT_EQ(Formatter(u"de"_s, almaty).dayMonth(friday), u"December 18"_s);
    // The guard's TearDown resets the engine but not Qt's process-wide default, so German would
    // otherwise leak into later tests. The checks above are EXPECTs, which continue after a
    // failure, so this line is still reached.
    QLocale::setDefault(QLocale::c());
}

} // namespace formatter_test
