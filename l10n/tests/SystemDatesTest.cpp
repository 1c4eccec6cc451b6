// The desktop-locale forms for a table of locales: each keeps its own
// order of fields, separators and clock.

#include "l10n/engine/SystemDates.h"
#include "l10n/tests/L10nStateGuard.h"
#include "l10n/tests/TestPrinters.h"

#include <functional>

#include <gtest/gtest.h>

namespace system_dates_test {

using L10n::SystemDates;

const QDate friday(2026, 12, 18);
const QDateTime morning(friday, QTime(9, 5), QTimeZone::utc());

struct Case
{
    const char* what;
    std::function<QString(const SystemDates&)> write;
    QString us;
    QString german;
    QString russian;
};

TEST(SystemDates, WritesEachFormInTheLocalesOwnOrder)
{
    const SystemDates us(QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
    const SystemDates german(QLocale(QLocale::German, QLocale::Germany), QTimeZone::utc());
    const SystemDates russian(QLocale(QLocale::Russian, QLocale::Russia), QTimeZone::utc());
    const Case cases[] = {
        {"weekday, day and month", [](const SystemDates& s) { return s.weekdayDayMonth(friday); },
         u"Friday, December 18"_qs, u"Freitag, 18. Dezember"_qs, u"пятница, 18 декабря"_qs},
        {"weekday and day", [](const SystemDates& s) { return s.weekdayDay(friday); }, u"Fri 18"_qs,
         u"Fr., 18"_qs, u"пт, 18"_qs},
        {"day and month", [](const SystemDates& s) { return s.dayMonth(friday); }, u"Dec 18"_qs, u"18. Dez."_qs,
         u"18 дек."_qs},
        {"day, month and year", [](const SystemDates& s) { return s.dayMonth(friday, true); }, u"Dec 18, 2026"_qs,
         u"18. Dez. 2026"_qs, u"18 дек. 2026 г."_qs},
        {"time", [](const SystemDates& s) { return s.time(morning); }, u"9:05 AM"_qs, u"09:05"_qs, u"09:05"_qs},
        {"abbreviated date and time", [](const SystemDates& s) { return s.abbreviatedDateTime(morning); },
         u"Dec 18, 2026, 9:05 AM"_qs, u"18. Dez. 2026, 09:05"_qs, u"18 дек. 2026 г., 09:05"_qs},
        {"capital", [](const SystemDates& s) { return s.capitalizedFirst(s.weekdayDayMonth(friday)); },
         u"Friday, December 18"_qs, u"Freitag, 18. Dezember"_qs, u"Пятница, 18 декабря"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.write(us), c.us);
        EXPECT_EQ(c.write(german), c.german);
        EXPECT_EQ(c.write(russian), c.russian);
    }
}

// Sizes take the locale's digits in decimal units, with the unit words of
// its language where the catalogue has them, else the interface language's.
class SystemSizes : public L10nStateGuard
{
};

TEST_F(SystemSizes, TakeTheLocalesDigitsAndItsWordsWhereTheCatalogueHasThem)
{
    L10n::configure(u"en"_qs, {});
    const struct {
        QLocale locale;
        QString written;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u"1.5 MB / 512 bytes / 3 GB"_qs},
        {QLocale(QLocale::German, QLocale::Germany), u"1,5 MB / 512 bytes / 3 GB"_qs},
        {QLocale(QLocale::Russian, QLocale::Russia), u"1,5 МБ / 512 байт / 3 ГБ"_qs},
    };
    for (const auto& c : cases) {
        const SystemDates system(c.locale);
        EXPECT_EQ(system.fileSize(1'500'000) + u" / "_qs + system.fileSize(512) + u" / "_qs
                      + system.fileSize(3'000'000'000),
                  c.written)
            << c.locale.name().toStdString();
    }
}

// A locale whose short clock carries seconds (C, a bare desktop's) still
// writes hours and minutes.
TEST(SystemDates, TheClockHasNoSeconds)
{
    const SystemDates bare(QLocale::c(), QTimeZone::utc());
    EXPECT_EQ(bare.time(morning), u"09:05"_qs);
    EXPECT_EQ(bare.numericDateTime(morning), u"18 Dec 2026 09:05"_qs);
    const SystemDates finnish(QLocale(QLocale::Finnish, QLocale::Finland), QTimeZone::utc());
    EXPECT_EQ(finnish.time(morning), u"9.05"_qs);
}

TEST(SystemDates, ReadsAnInstantInItsZone)
{
    const SystemDates almaty(QLocale(QLocale::Russian, QLocale::Russia), QTimeZone("Asia/Almaty"));
    const QDateTime lateEvening(QDate(2026, 12, 18), QTime(22, 30), QTimeZone::utc());
    EXPECT_EQ(almaty.dateOf(lateEvening), QDate(2026, 12, 19));
    EXPECT_EQ(almaty.time(lateEvening), almaty.locale().toString(QTime(3, 30), QLocale::ShortFormat));
}

}  // namespace system_dates_test
