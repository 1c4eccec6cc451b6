#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/WeekGridCardFace.h"

#include <gtest/gtest.h>

namespace week_grid_card_face_test {

using Source = WeekGridCardFace::Source;

Source source(double width, double height, const QString& title, int maxTitleLines = 2)
{
    Source made;
    made.size = QSizeF(width, height);
    made.title = title;
    made.time = CalendarGridRules::clockRange(QTime(9, 0), QTime(10, 30));
    made.shortTime = CalendarGridRules::clockText(QTime(9, 0));
    made.inset = 7;
    made.maxTitleLines = maxTitleLines;
    return made;
}

enum class Time { none, whole, start };

struct FaceCase {
    const char* name;
    Source source;
    int titleLines;
    Time time;
};

TEST(WeekGridCardFace, ShowsTheTitleAndTheTimeAsTheCardHasRoom)
{
    const QString shortTitle = QStringLiteral("Standup");
    const QString longTitle = QStringLiteral("Quarterly planning with the whole family and the neighbours");
    const QList<FaceCase> cases{
        {"tall: the time under the title", source(140, 72, shortTitle), 1, Time::whole},
        {"tall and narrow: two lines of title, then the start", source(60, 72, longTitle), 2, Time::start},
        {"a booked slot keeps one line of title", source(60, 72, longTitle, 1), 1, Time::start},
        {"one line, wide: the time before the title", source(400, 22, shortTitle), 1, Time::whole},
        {"one line, narrow: the title alone", source(48, 22, shortTitle), 1, Time::none},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WeekGridCardFace face = WeekGridCardFace::make(c.source, 1);
        const QStringList lines = face.titleLines();
        ASSERT_EQ(lines.size(), c.titleLines);
        EXPECT_TRUE(lines.first().startsWith(c.source.title.left(1))) << lines.first().toStdString();
        const QString time = c.time == Time::whole ? c.source.time
            : c.time == Time::start                ? c.source.shortTime
                                                   : QString();
        EXPECT_EQ(face.timeShown(), time);
    }
}

TEST(WeekGridCardFace, ALongTitleIsElidedOnItsLastLine)
{
    const WeekGridCardFace face = WeekGridCardFace::make(
        source(60, 72, QStringLiteral("Quarterly planning with the whole family and the neighbours")), 1);
    EXPECT_TRUE(face.titleLines().last().endsWith(QChar(0x2026)));
    const WeekGridCardFace fits = WeekGridCardFace::make(source(300, 72, QStringLiteral("Standup")), 1);
    EXPECT_EQ(fits.titleLines(), QStringList{QStringLiteral("Standup")});
}

} // namespace week_grid_card_face_test
