#pragma once

#include "ZazorKit/world/IslandAging.h"
#include "ZazorKit/world/PixelScene.h"
#include "ZazorKit/world/ResolvedIsland.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/raster/PixelRaster.h"
#include "ZazorWorld/rules/ZoneLifeSpaces.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// Draws the pixel world frame by frame: the user's islands on one strip
// under the sky of the hour, the focused one in the middle with the walking
// mascot, chimney smoke, lit windows, marks and beacons, and the weather of
// the season over everything. Keeps the particles, the mascot's walk, the
// slide between islands and its caches between frames; used from one thread
// at a time.
class PixelWorldEngine {
public:
    struct State {
        QList<ResolvedIsland> islands;
        // Clamped to the list.
        qint64 current = 0;
        PixelScene::Sky sky = PixelScene::Sky::day;
        QString season = QStringLiteral("summer");
        // Of the focused island, by area.
        QMap<QString, PixelScene::Mark> marks;
        bool lantern = false;
        // No motion: time stands at 0, nothing moves or is born.
        bool still = false;
        // By island index; a missing entry is 0 or none.
        QList<qint64> ages;
        IslandAging::Thresholds aging;
        QList<std::optional<qint64>> beacons;
        QList<std::optional<QString>> sprouts;
        bool halloween = false;
    };

    struct SkyLook {
        PixelRaster::Color top, bottom;
        double stars = 0;
        std::optional<PixelRaster::Color> sun, moon;
        double sunY = 0;
        std::optional<PixelRaster::Color> tint;
        double tintAlpha = 0;
        PixelRaster::Color cloud;
    };
    // The look of each sky, shared with the house interiors.
    static const QHash<PixelScene::Sky, SkyLook>& skyLooks();

    struct Box {
        qint64 x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };

    explicit PixelWorldEngine(WorldAtlas atlas);

    qint64 width() const { return width_; }
    qint64 height() const { return height_; }
    qint64 lift() const { return lift_; }
    std::optional<Box> vovuvadoBox() const { return vovuvadoBox_; }
    // The island the last frame was focused on, and where its slide stood:
    // the two differ while the strip slides toward a new island.
    qint64 focus() const { return focus_; }
    double shown() const { return shown_; }

    // At least 130 × 40; with keepSky the stars and clouds are stretched
    // instead of scattered anew.
    void resize(qint64 width, qint64 height, qint64 lift, bool keepSky);
    // t: milliseconds since the view began; dt: since the previous frame.
    const PixelRaster& render(const State& state, double t, double dt);
    // What lies under a point of the last frame.
    std::optional<PixelScene::Hit> hit(double x, double y, const State& state) const;

private:
    struct Star {
        qint64 x, y;
        double p;
    };
    struct Cloud {
        double x, y;
        qint64 w;
        double v;
    };
    struct Flake {
        double x, y, v, p;
    };
    struct Leaf {
        double x, y, v, p;
        PixelRaster::Color c;
    };
    struct Spark {
        double x, y, vx, vy, a;
        PixelRaster::Color c;
    };
    struct Puff {
        double x, y, a, s;
    };
    struct Frame {
        QByteArray pixels;
        qint64 w = 0, h = 0, ox = 0, oy = 0;
    };
    // What one island's drawing needs of the frame.
    struct Pass {
        const State& state;
        bool dark;
        double T;
        double D;
    };

    // Under a dark sky a large house lights about half its windows, always
    // the same ones for one seed, and always the one called "ours".
    static bool windowLit(qint64 seed, qint64 i, qint64 n, const QString& id);
    double random();
    PixelRaster::Color color(const QString& name) const;
    double slidePosition(double T, bool still) const;

    // The sky, its bodies and the weather.
    void makeSky(const SkyLook& look);
    void drawStars(const SkyLook& look, double T);
    void drawSunOrMoon(const SkyLook& look);
    void drawClouds(const SkyLook& look, double D);
    void drawSmoke(bool dark, double D);
    void drawWeather(const State& state, bool dark, double T, double D);
    void drawLeaves(const QString& season, double T, double D);
    void drawSnow(double T, double D);
    void drawFireworks(double T, double D);

    // One island.
    void drawIsland(const ResolvedIsland& island, qint64 x, qint64 y, const Pass& pass, bool focused, qint64 age,
                    double alpha);
    const QByteArray& islandPixels(const ResolvedIsland& island, const QString& season, double fade);
    const QByteArray& cachedIslandPixels(const ResolvedIsland& island, const QString& season, double fade);
    void drawWindows(const ResolvedIsland& island, const WorldAtlas::House& house, qint64 x, qint64 y, bool dark,
                     double alpha);
    void drawAging(const WorldAtlas::House& house, qint64 x, qint64 y, IslandAging::Stage stage, double T,
                   double alpha);
    void drawWeb(qint64 cx, qint64 cy, qint64 s, double alpha);
    void drawZone(const QString& name, qint64 x, qint64 y, bool dark, bool aged, double T, double A);
    const ZoneLifeSpaces::Palette& spacePalette();

    // Seasons and Halloween.
    void drawSeasonDecor(const std::optional<QList<QList<qint64>>>& roofLine, qint64 x, qint64 y,
                         const QString& season, double T, double alpha);
    void drawHalloweenPieces(qint64 x, qint64 y, bool dark, double T);
    void drawHalloweenOverlay(qint64 X, bool dark);

    // The mascot and the focus overlays.
    void walk(qint64 x, qint64 y, bool still, double T, double D);
    void drawSprout(const ResolvedIsland& island, qint64 x, qint64 y, const QString& stage);
    void drawVovuvado(PixelRaster& raster, const State& state, double T) const;
    void drawOverlays(const ResolvedIsland& island, const Pass& pass);
    void drawMarks(const ResolvedIsland& island, qint64 X, const State& state, double T);
    void drawBeacon(const ResolvedIsland& island, qint64 X, qint64 level, bool still, double T);
    PixelRaster::Color beaconColor(const QString& key) const;

    WorldAtlas atlas_;
    QHash<QString, PixelRaster::Color> palette_;
    QHash<QString, QByteArray> cache_;
    // The pictures the last frames drew, found again without spelling out
    // their key at every frame.
    struct RecentIsland {
        ResolvedIsland island;
        QString season;
        double fade = 0;
        QByteArray pixels;
    };
    QList<RecentIsland> recentIslands_;
    quint32 randomState_ = 31;
    qint64 width_ = 130;
    qint64 height_ = 176;
    qint64 top_ = 50;
    PixelRaster frame_;
    PixelRaster fg_;
    std::optional<PixelRaster> sky_;
    std::optional<PixelScene::Sky> skyKey_;
    QList<Star> stars_;
    QList<Cloud> clouds_;
    QList<Flake> flakes_;
    QList<Leaf> leaves_;
    QList<Spark> fireworks_;
    QList<Puff> smoke_;
    double vovuvadoX_ = 30;
    qint64 vovuvadoDir_ = 1;
    std::optional<Box> vovuvadoBox_;
    double lastFirework_ = 0;
    double lastSmoke_ = 0;
    qint64 focus_ = -1;
    double shown_ = 0;
    double from_ = 0;
    double slideStart_ = 0;
    QHash<QString, Frame> vovuvadoFrames_;
    qint64 lift_ = 0;
    std::optional<ZoneLifeSpaces::Palette> spacePalette_;
    qint64 lanternX_ = 0;
};
