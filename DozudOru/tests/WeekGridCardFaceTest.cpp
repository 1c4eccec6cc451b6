#include "DozudOru/calendar/grids/WeekGridCardFace.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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
    const double line = QFontMetricsF(WeekGridCardFace::titleFont()).lineSpacing();
    const double twoLines = 2 * line + 2 * WeekGridCardFace::verticalPadding + 1;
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

// The title is the caption style at its own weight, 4 points below the top
// and after the leading padding.
TEST(WeekGridCardFace, TheTitleIsARegularCaptionInsideItsPadding)
{
    EXPECT_EQ(WeekGridCardFace::titleFont(), TypeScale::font(TypeScale::Style::caption));
    EXPECT_EQ(WeekGridCardFace::titleFont().weight(), TypeScale::font(TypeScale::Style::caption).weight());
    Source spaced = source(200, 60, QStringLiteral("Standup"));
    spaced.inset = WeekGridCardFace::horizontalPadding;
    const WeekGridCardFace face = WeekGridCardFace::make(spaced, 1);
    QImage picture(200, 60, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        face.paint(p, QPointF(0, 0), Qt::black);
    }
    int top = picture.height(), left = picture.width();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0) {
                top = std::min(top, y);
                left = std::min(left, x);
            }
    EXPECT_GE(top, int(WeekGridCardFace::verticalPadding));
    EXPECT_GE(left, int(WeekGridCardFace::horizontalPadding));
}

// The bar lies flush on the leading edge, as high as the card, in the full
// tint whether the entry is done or not; the card's rounded corners round
// its leading corners.
TEST(WeekGridCardFace, TheBarRunsTheCardsFullHeightAtItsLeadingEdge)
{
    const WeekGridCardFace face = WeekGridCardFace::make(source(100, 60, QString()), 1);
    const QColor tint(200, 30, 30);
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        QImage picture(100, 60, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            face.paintCard(p, QRectF(0, 0, 100, 60), {tint, true, done, false, false});
        }
        for (const int y : {6, 30, 53})
            for (const int x : {0, 2})
                EXPECT_EQ(picture.pixelColor(x, y).rgb(), tint.rgb()) << x << "," << y;
        EXPECT_NE(picture.pixelColor(4, 30).rgb(), tint.rgb()) << "three points wide";
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "rounded at the top";
        EXPECT_EQ(qAlpha(picture.pixel(0, 59)), 0) << "rounded at the bottom";
    }
}

// The card lies on the window's background, the tint laid over it at 22 %,
// or 12 % when done, so what lies under the card stays under it; a hairline
// of the border colour runs inside its edge.
TEST(WeekGridCardFace, TheTintLiesOnTheBackgroundInsideAHairlineBorder)
{
    const WeekGridCardFace face = WeekGridCardFace::make(source(100, 60, QString()), 1);
    const QColor tint(200, 30, 30);
    const QColor background = Theme::background().current();
    const QColor border = Theme::border().current();
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    const struct {
        bool done;
        double share;
    } cases[] = {{false, 0.22}, {true, 0.12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        QImage picture(100, 60, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            // A line under the card does not show through it.
            p.fillRect(QRect(0, 29, 100, 2), Qt::black);
            face.paintCard(p, QRectF(0, 0, 100, 60), {tint, false, c.done, false, false});
        }
        const QColor middle = picture.pixelColor(50, 30);
        EXPECT_NEAR(middle.red(), background.red() * (1 - c.share) + tint.red() * c.share, 2);
        EXPECT_NEAR(middle.green(), background.green() * (1 - c.share) + tint.green() * c.share, 2);
        EXPECT_NEAR(middle.blue(), background.blue() * (1 - c.share) + tint.blue() * c.share, 2);
        EXPECT_EQ(picture.pixelColor(50, 10), middle) << "the same ground over the line and beside it";
        // The border lies within the outermost row of pixels and leans that
        // row towards its colour.
        for (const auto& [edge, inside] : {std::pair{QPoint(50, 0), QPoint(50, 1)}, std::pair{QPoint(50, 59), QPoint(50, 58)},
                                           std::pair{QPoint(99, 30), QPoint(98, 30)}}) {
            EXPECT_LT(distance(picture.pixelColor(edge), border), distance(middle, border))
                << "the border at " << edge.x() << "," << edge.y();
            EXPECT_EQ(picture.pixelColor(inside), middle) << "inside the border at " << inside.x() << "," << inside.y();
        }
    }
}

// The card's corners are continuous: they ease into the straight edges
// further along than a circular corner of 6 points, which runs straight
// from 6 points on; the bar, in the full tint, shows the outline.
TEST(WeekGridCardFace, TheCornersEaseIntoTheEdges)
{
    const WeekGridCardFace face = WeekGridCardFace::make(source(100, 60, QString()), 1);
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        face.paintCard(p, QRectF(0, 0, 100, 60), {QColor(200, 30, 30), true, false, false, false});
    }
    for (const QPoint corner : {QPoint(0, 5), QPoint(0, 54)})
        EXPECT_LT(picture.pixelColor(corner).alphaF(), 0.93) << "still curving at " << corner.y();
    for (const QPoint corner : {QPoint(0, 6), QPoint(0, 53)})
        EXPECT_LT(picture.pixelColor(corner).alphaF(), 0.99) << "still curving at " << corner.y();
    EXPECT_EQ(picture.pixelColor(0, 10).alpha(), 255) << "straight past the corner";
}

// A guest event the user declined loses its colour, bar and title
// included, is drawn at 45 % opacity, and has a dashed border along the
// inside of its edge.
TEST(WeekGridCardFace, ADeclinedCardIsGreyAndFaintWithADashedBorder)
{
    const WeekGridCardFace face = WeekGridCardFace::make(source(100, 60, QStringLiteral("Standup")), 1);
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        face.paintCard(p, QRectF(0, 0, 100, 60), {QColor(200, 30, 30), true, false, true, false});
    }
    EXPECT_NEAR(picture.pixelColor(1, 30).alphaF(), 0.45, 0.01) << "the bar";
    const QColor fill = picture.pixelColor(50, 40);
    EXPECT_NEAR(fill.alphaF(), 0.45, 0.01) << "the card with its ground";
    int coloured = 0;
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor at = picture.pixelColor(x, y);
            if (at.alphaF() < 0.05)
                continue;
            coloured += std::max({std::abs(at.red() - at.green()), std::abs(at.green() - at.blue()),
                                  std::abs(at.red() - at.blue())}) > 4;
            inked += y > 2 && y < 20 && x > 8 && std::abs(at.lightness() - fill.lightness()) > 40;
        }
    }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(inked, 0) << "the title is drawn";
    // Along the top edge, dashes and gaps take turns.
    int lightest = 0;
    int darkest = 255;
    for (int x = 12; x < 88; ++x) {
        lightest = std::max(lightest, picture.pixelColor(x, 0).lightness());
        darkest = std::min(darkest, picture.pixelColor(x, 0).lightness());
    }
    ASSERT_GT(lightest - darkest, 10);
    int dashes = 0;
    for (int x = 12; x < 88; ++x)
        dashes += picture.pixelColor(x, 0).lightness() < (lightest + darkest) / 2;
    EXPECT_GT(dashes, 76 * 0.3);
    EXPECT_LT(dashes, 76 * 0.8);
}

} // namespace week_grid_card_face_test
