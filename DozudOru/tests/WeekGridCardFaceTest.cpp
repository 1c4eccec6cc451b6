#include "DozudOru/calendar/grids/WeekGridCardFace.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetricsF>

#include <gtest/gtest.h>

namespace week_grid_card_face_test {

using Source = WeekGridCardFace::Source;

Source source(double width, double height, const QString& title, int maxTitleLines = 2)
{
    Source made;
    made.size = QSizeF(width, height);
    made.title = title;
    made.inset = 7;
    made.maxTitleLines = maxTitleLines;
    return made;
}

struct FaceCase {
    const char* name;
    Source source;
    int titleLines;
};

// The face is the title alone: no clock line takes the title's room, and
// no time stands before it on a one-line card.
TEST(WeekGridCardFace, ShowsTheTitleInTheLinesTheCardHolds)
{
    const QString shortTitle = QStringLiteral("Standup");
    const QString longTitle = QStringLiteral("Quarterly planning with the whole family and the neighbours");
    const double line = QFontMetricsF(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold)).lineSpacing();
    const double twoLines = 2 * line + Theme::Space::xs + 1;
    const QList<FaceCase> cases{
        {"tall: the short title on one line", source(140, 72, shortTitle), 1},
        {"tall and narrow: two lines of title", source(60, 72, longTitle), 2},
        {"room for two lines: both are the title's", source(60, twoLines, longTitle), 2},
        {"a booked slot keeps one line of title", source(60, 72, longTitle, 1), 1},
        {"one line, narrow: the title alone", source(48, 22, shortTitle), 1},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WeekGridCardFace face = WeekGridCardFace::make(c.source, 1);
        const QStringList lines = face.titleLines();
        ASSERT_EQ(lines.size(), c.titleLines);
        EXPECT_TRUE(lines.first().startsWith(c.source.title.left(1))) << lines.first().toStdString();
    }
    const WeekGridCardFace wide = WeekGridCardFace::make(source(400, 22, shortTitle), 1);
    EXPECT_EQ(wide.titleLines(), QStringList{shortTitle});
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
