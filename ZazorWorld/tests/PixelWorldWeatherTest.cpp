#include "WorldTestWorld.h"

#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <QtCore/QSet>

using world_test::colorAt;
using world_test::worldAtlas;
using Color = PixelRaster::Color;
using Sky = PixelScene::Sky;

namespace {

struct Pixel {
    qint64 x, y;
    Color c;
};

// Two engines given the same calls, one under the season being tried and
// one in summer, which has no weather. Without islands nothing else of the
// frame depends on the season, so where the frames differ is the weather.
class Weather {
public:
    Weather(const QString& season, Sky sky) : engine_(worldAtlas()), summer_(worldAtlas())
    {
        state_.season = season;
        state_.sky = sky;
        plain_.sky = sky;
    }

    // One frame of both; the pixels the weather changed.
    QList<Pixel> frame(double t, double dt)
    {
        plain_.still = state_.still;
        const PixelRaster& drawn = engine_.render(state_, t, dt);
        const PixelRaster& bare = summer_.render(plain_, t, dt);
        QList<Pixel> changed;
        for (qint64 y = 0; y < drawn.height(); ++y) {
            for (qint64 x = 0; x < drawn.width(); ++x) {
                if (colorAt(drawn, x, y) != colorAt(bare, x, y))
                    changed.append({x, y, colorAt(drawn, x, y)});
            }
        }
        return changed;
    }
    // Frames 100 ms apart from t0 on; the changes of the last.
    QList<Pixel> run(int frames, double t0 = 100, double dt = 100)
    {
        QList<Pixel> changed;
        for (int i = 0; i < frames; ++i)
            changed = frame(t0 + i * dt, dt);
        return changed;
    }

    PixelWorldEngine::State state_;
    PixelWorldEngine::State plain_;

private:
    PixelWorldEngine engine_;
    PixelWorldEngine summer_;
};

QSet<QString> colorsOf(const QList<Pixel>& pixels)
{
    QSet<QString> names;
    for (const Pixel& pixel : pixels)
        names.insert(QStringLiteral("#%1%2%3")
                         .arg(pixel.c.r, 2, 16, QLatin1Char('0'))
                         .arg(pixel.c.g, 2, 16, QLatin1Char('0'))
                         .arg(pixel.c.b, 2, 16, QLatin1Char('0')));
    return names;
}

}  // namespace

// Leaves in autumn, petals in spring and at Nauryz, snow in winter and at
// New Year, and nothing at all while the world stands still.
TEST(PixelWorldWeather, EachSeasonDropsItsOwnWeatherAndStillnessDrawsNone)
{
    const QSet<QString> autumn{"#e0a030", "#d0702a", "#f2c040"};
    const QSet<QString> petals{"#f4a6c0", "#ffffff", "#f7c6d6"};
    const QSet<QString> snow{"#ffffff"};
    const struct {
        const char* season;
        Sky sky;
        QSet<QString> colors;
    } cases[] = {
        {"autumn", Sky::day, autumn},   {"spring", Sky::day, petals}, {"nauryz", Sky::night, petals},
        {"winter", Sky::night, snow},   {"newyear", Sky::day, snow},  {"winter", Sky::evening, snow},
    };
    for (const auto& c : cases) {
        Weather weather(c.season, c.sky);
        // Past 1.4 s, when a New Year night would have had its first burst.
        const QList<Pixel> changed = weather.run(30);
        EXPECT_FALSE(changed.isEmpty()) << c.season;
        EXPECT_TRUE(c.colors.contains(colorsOf(changed))) << c.season << " draws "
                                                          << colorsOf(changed).values().join(' ').toStdString();
        weather.state_.still = true;
        EXPECT_TRUE(weather.frame(4000, 100).isEmpty()) << c.season << " still";
    }
}

TEST(PixelWorldWeather, LeavesFallOneNewPerFrameUpToTwentySixAndGoWithTheirSeason)
{
    Weather weather("autumn", Sky::day);
    // 400 ms frames carry a new leaf four to seven rows down: one leaf,
    // one or two pixels wide.
    QList<Pixel> first = weather.frame(400, 400);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LE(first.size(), 2);
    EXPECT_LE(first.first().y, 8);
    EXPECT_GT(weather.frame(800, 400).size(), first.size()) << "a second leaf";

    // Long after the first leaves have fallen through and started again,
    // there are never more than 26 of them: at most 52 pixels.
    const QList<Pixel> many = weather.run(200, 1200, 100);
    EXPECT_GT(many.size(), 20);
    EXPECT_LE(many.size(), 52);

    // Standing still hides the leaves but keeps them.
    weather.state_.still = true;
    EXPECT_TRUE(weather.frame(0, 0).isEmpty());
    weather.state_.still = false;
    EXPECT_GT(weather.frame(21300, 100).size(), 20);

    // Summer drops them: back in autumn only one new leaf falls, at the top.
    weather.state_.season = "summer";
    EXPECT_TRUE(weather.frame(21400, 100).isEmpty());
    weather.state_.season = "autumn";
    const QList<Pixel> again = weather.frame(21800, 400);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_LE(again.size(), 2);
    for (const Pixel& pixel : again)
        EXPECT_LE(pixel.y, 8);
}

TEST(PixelWorldWeather, SnowFallsOverTheWholeWidth)
{
    // The 90 flakes were scattered over 400 pixels; folded into the 130 of
    // the frame they all show (a few may share a pixel or hide behind the
    // moon), not the third of them that lies left of 130.
    Weather weather("winter", Sky::night);
    const QList<Pixel> flakes = weather.frame(100, 16);
    EXPECT_GT(flakes.size(), 75);
    EXPECT_LE(flakes.size(), 90);
}

TEST(PixelWorldWeather, FireworksBurstOnlyOnANewYearNightAndLeaveWithIt)
{
    // Against a winter night, which snows the same.
    Weather weather("newyear", Sky::night);
    weather.plain_.season = "winter";
    EXPECT_TRUE(weather.run(14).isEmpty()) << "no burst until 1.4 s have passed";
    const QList<Pixel> burst = weather.frame(1500, 100);
    ASSERT_FALSE(burst.isEmpty());
    for (const Pixel& pixel : burst) {
        EXPECT_LE(pixel.y, 8 + 30 + 4) << "bursts stay high in the sky";
        EXPECT_GE(pixel.x, 15 - 4);
        EXPECT_LE(pixel.x, 130 - 15 + 4);
    }
    // Frames without time passing keep the sparks where they are...
    EXPECT_FALSE(weather.frame(1500, 0).isEmpty());
    // ...until the sky turns light: they go, and the night brings no new
    // burst before its interval.
    weather.state_.sky = weather.plain_.sky = Sky::day;
    EXPECT_TRUE(weather.frame(1500, 0).isEmpty());
    weather.state_.sky = weather.plain_.sky = Sky::night;
    EXPECT_TRUE(weather.frame(1500, 0).isEmpty());
}
