#include "DozudOru/world/IslandThumb.h"

#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/PixelScene.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <QtCore/QSettings>

#include <cmath>

namespace IslandThumb {

QSize pixelSize(const QSize& view, qint64 islandHeight)
{
    if (view.width() <= 0 || view.height() <= 0)
        return {};
    const qint64 height = islandHeight + 16;
    const auto width = qint64(std::llround(double(view.width()) * double(height) / double(view.height())));
    return {int(width), int(height)};
}

PixelWorldEngine::State state(const Space& space, const QDateTime& now, bool live, bool kazakh)
{
    const bool seasons = UserDefaults::standard().value(QStringLiteral("world.seasons"), true).toBool();
    PixelWorldEngine::State state;
    state.islands = {IslandResolve::resolve(space)};
    state.sky = PixelScene::sky(now.time().hour());
    state.season = PixelScene::worldSeason(now, seasons, kazakh, Calendar::current());
    state.still = !live;
    return state;
}

QString renderKey(const Space& space, const QSize& view, bool live)
{
    const size_t look = space.island ? qHash(*space.island) : 0;
    return QStringList{space.id, QString::number(look), QString::number(view.width()), QString::number(view.height()),
                       live ? QStringLiteral("true") : QStringLiteral("false")}
        .join(QLatin1Char('-'));
}

QImage still(const Space& space, const QSize& view, const QDateTime& now, const WorldAtlas* atlas, bool kazakh)
{
    if (!atlas)
        return {};
    const QSize pixels = pixelSize(view, atlas->island.h);
    if (pixels.isEmpty())
        return {};
    PixelWorldEngine engine(*atlas);
    engine.resize(pixels.width(), pixels.height(), 0, false);
    const PixelRaster& raster = engine.render(state(space, now, false, kazakh), 0, 0);
    return WorldAtlas::qImage(raster.pixels(), raster.width(), raster.height());
}

}  // namespace IslandThumb
