/*
 * Checks the calendar screen's plain rules: mode and layout words, the compact width, the period
 * title, the refresh key and the preferred space. The cases pass values to free functions and
 * compare whole strings, so separators, spacing and letter case count. Days, calendar and
 * formatters share UTC, which keeps the results independent of the machine's own zone.
 */
#include "DozudOru/calendar/CalendarScreenRules.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "l10n/engine/Formatter.h"

#include <gtest/gtest.h>

namespace CalRules = CalendarScreenRules;

namespace {

QDateTime rulesDay(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC);
}

Space rulesSpace(const QString& id, const QString& kind)
{
    Space made;
    made.id = id;
    made.kind = kind;
    return made;
}

}  // namespace

TEST(CalendarScreenRules, ModesLayoutsAndWidth)
{
    for (const char* stored : {"month", "week", "three", "day"})
        EXPECT_EQ(CalRules::mode(stored), stored);
    // The match is exact: "Week" with a capital is no mode, and neither is the layout word
    // "agenda".
    for (const char* stored : {"agenda", "", "Week"})
        EXPECT_EQ(CalRules::mode(stored), "month") << stored;
    EXPECT_EQ(CalRules::toggledLayout("agenda"), "timeline");
    EXPECT_EQ(CalRules::toggledLayout("timeline"), "agenda");
    // An empty word toggles as the timeline does.
    EXPECT_EQ(CalRules::toggledLayout(""), "agenda");
    // The bound itself is wide: 759.5 is compact, 760 is not.
    EXPECT_TRUE(CalRules::isCompact(759.5));
    EXPECT_FALSE(CalRules::isCompact(760));
    EXPECT_EQ(CalendarGridRules::capitalizedFirst("январь 2026"), "Январь 2026");
    EXPECT_EQ(CalendarGridRules::capitalizedFirst(""), "");
}

TEST(CalendarScreenRules, PeriodTitles)
{
    const Calendar calendar(QTimeZone::utc());
    const L10n::Formatter english(QStringLiteral("en"), QTimeZone::utc());
    const L10n::Formatter russian(QStringLiteral("ru"), QTimeZone::utc());
    const L10n::Formatter kazakh(QStringLiteral("kk"), QTimeZone::utc());
    // The desktop's locale, which writes the day titles.
    const L10n::SystemDates us(QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
    const L10n::SystemDates german(QLocale(QLocale::German, QLocale::Germany), QTimeZone::utc());
    CalRules::TitleInput input;
    input.now = rulesDay(2026, 1, 15);
    // Today lies in January and the selected day in March, so a title taken from today would stand
    // out.
    input.selectedDay = rulesDay(2026, 3, 4);
    input.month = rulesDay(2026, 3, 1);

    input.mode = "month";
    // The interface language's month names, standing alone, never the system's.
    EXPECT_EQ(CalRules::periodTitle(input, calendar, russian, us), "Март 2026");
    EXPECT_EQ(CalRules::periodTitle(input, calendar, kazakh, us), "Наурыз 2026");
    input.mode = "week";
    input.compact = true;
    EXPECT_EQ(CalRules::periodTitle(input, calendar, english, us), "March");
    // Without a strip day the title is a bare "March", as 2026 is also today's year; a strip day
    // in 2027 takes over and brings its year.
    input.stripVisible = rulesDay(2027, 1, 2);
    EXPECT_EQ(CalRules::periodTitle(input, calendar, english, us), "January 2027");
    input.compact = false;
    // Outside compact the strip day set above no longer counts; the title runs from the first
    // visible day to the last.
    input.visibleDays = {rulesDay(2026, 12, 28), rulesDay(2027, 1, 3)};
    // The range and the one day follow the desktop, whatever the interface
    // language; the range ends with its year, also within one month.
    EXPECT_EQ(CalRules::periodTitle(input, calendar, russian, us), "Dec 28 \u2013 Jan 3, 2027");
    EXPECT_EQ(CalRules::periodTitle(input, calendar, english, german), "28. Dez. \u2013 3. Jan. 2027");
    input.visibleDays = {rulesDay(2026, 12, 14), rulesDay(2026, 12, 20)};
    EXPECT_EQ(CalRules::periodTitle(input, calendar, english, us), "Dec 14 \u2013 Dec 20, 2026");
    input.mode = "day";
    input.visibleDays = {input.selectedDay};
    EXPECT_EQ(CalRules::periodTitle(input, calendar, russian, us), "Wednesday, March 4");
    EXPECT_EQ(CalRules::periodTitle(input, calendar, english, german), "Mittwoch, 4. März");
}

TEST(CalendarScreenRules, RefreshKeyAndQuickAddSpace)
{
    // Bars join the filter, the mode, the seconds with one decimal and the counter; a missing time
    // reads 0.0.
    EXPECT_EQ(CalRules::refreshKey(CalendarFilter::all(), "three", QDateTime::fromSecsSinceEpoch(1718236800, Qt::UTC), 2),
              "all|three|1718236800.0|2");
    EXPECT_EQ(CalRules::refreshKey(CalendarFilter::circle("c1"), "week", std::nullopt, 0), "circle(\"c1\")|week|0.0|0");

    const QList<Space> spaces{rulesSpace("a", "home"), rulesSpace("p", "personal")};
    // A space filter wins even when the list lacks its id; otherwise a personal space beats an
    // earlier one, then the first is taken, and an empty list gives nothing.
    EXPECT_EQ(CalRules::preferredSpaceId(CalendarFilter::space("z"), spaces), "z");
    EXPECT_EQ(CalRules::preferredSpaceId(CalendarFilter::all(), spaces), "p");
    EXPECT_EQ(CalRules::preferredSpaceId(CalendarFilter::mine(), {rulesSpace("a", "home")}), "a");
    EXPECT_EQ(CalRules::preferredSpaceId(CalendarFilter::all(), {}), std::nullopt);
}
