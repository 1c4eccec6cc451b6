#pragma once

#include "ZazorKit/world/IslandAging.h"
#include "ZazorKit/world/PixelScene.h"
#include "ZazorKit/world/PlacedPiece.h"
#include "ZazorKit/world/Resident.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/raster/PixelRaster.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <optional>

// Draws the inside of an island's house frame by frame: the sky through the
// windows, the interior picture, the furniture, the signs of neglect, the
// effects of the house and its pieces, the residents, the mascot, rising
// steam, the selected piece's outline and the marks of waiting items. Keeps
// only its steam between frames; used from one thread at a time.
class InteriorEngine {
public:
    struct State {
        QString house;
        // In drawing order.
        QList<PlacedPiece> placed;
        PixelScene::Sky sky = PixelScene::Sky::day;
        // By placed piece id.
        QMap<QString, PixelScene::Mark> marks;
        PixelScene::Mark door;
        std::optional<QString> selected;
        QList<Resident> residents;
        bool still = false;
        IslandAging::Stage agingStage = IslandAging::Stage::fresh;
        qint64 age = 0;
    };

    explicit InteriorEngine(WorldAtlas atlas);

    PixelRaster render(const State& state, double t, double dt);

    // Draws a sprite at (x, y) offset by its own (ox, oy); a missing one draws
    // nothing.
    static void drawSprite(PixelRaster& raster, const WorldAtlas& atlas, const QString& name, qint64 x, qint64 y);

private:
    struct Particle {
        double x, y, a;
    };

    void drawSky(PixelRaster& raster, PixelScene::Sky sky) const;
    void drawAging(PixelRaster& raster, const Interiors::Layout& layout, const QString& key, const State& state) const;
    void drawHouseEffects(PixelRaster& raster, const Interiors::Layout& layout, const State& state, bool dark,
                          double t);
    void drawPieceEffects(PixelRaster& raster, const State& state, bool dark, double t);
    void drawSteam(PixelRaster& raster, double t, double dt);
    void drawSelection(PixelRaster& raster, const State& state) const;
    void drawMarks(PixelRaster& raster, const Interiors::Layout& layout, const State& state, double t) const;

    WorldAtlas atlas_;
    QList<Particle> steam_;
    double lastSteam_ = 0;
};

// The interior picture of a house with its pieces placed, without sky,
// effects, residents or marks.
namespace InteriorComposer {

QByteArray compose(const WorldAtlas& atlas, const QString& house, const QList<Interiors::Request>& pieces);

}  // namespace InteriorComposer
