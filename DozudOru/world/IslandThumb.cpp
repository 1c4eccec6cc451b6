/*
 * Renders a space's island as a small picture and works out which parts of a view need repainting
 * between two frames. pixelSize() and state() prepare what the engine needs, and still() runs them
 * once for a single frame. For moving thumbnails, changedPixels() finds the differences in frame
 * pixels and viewRect() carries such a rectangle over to the view.
 */
#include "DozudOru/world/IslandThumb.h"

#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/PixelScene.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <QtCore/QSettings>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace IslandThumb {

QSize pixelSize(const QSize& view, qint64 islandHeight)
{
    if (view.width() <= 0 || view.height() <= 0)
        return {};
    // The height is fixed by the island plus 16 pixels, and the width follows the view's
    // proportions: a 300 by 200 view with an island height of 104 gives 120 high and 300 × 120 ÷
    // 200 = 180 wide.
    const qint64 height = islandHeight + 16;
    const auto width = qint64(std::llround(double(view.width()) * double(height) / double(view.height())));
    return {int(width), int(height)};
}

PixelWorldEngine::State state(const Space& space, const QDateTime& now, const Calendar& calendar, bool live, bool kazakh)
{
    const bool seasons = UserDefaults::standard().value(QStringLiteral("world.seasons"), true).toBool();
    PixelWorldEngine::State state;
    state.islands = {IslandResolve::resolve(space)};
    state.sky = PixelScene::sky(calendar.time(now).hour());
    state.season = PixelScene::worldSeason(now, seasons, kazakh, calendar);
    state.still = !live;
    return state;
}

QString renderKey(const Space& space, const QSize& view, bool live)
{
    // A space without an island counts as 0. The hour and the season are not in the key, so a
    // change of either leaves it the same.
    const size_t look = space.island ? qHash(*space.island) : 0;
    return QStringList{space.id, QString::number(look), QString::number(view.width()), QString::number(view.height()),
                       live ? QStringLiteral("true") : QStringLiteral("false")}
        .join(QLatin1Char('-'));
}

QRegion changedPixels(const QImage& shown, const QImage& next, int gap)
{
    // Frames that cannot be compared as 32-bit pixels of one size and format count as changed
    // throughout, as does the first frame after a null image.
    if (shown.size() != next.size() || shown.format() != next.format() || next.depth() != 32)
        return QRegion(next.rect());
    std::vector<QRect> runs;
    for (int y = 0; y < next.height(); ++y) {
        const auto* before = reinterpret_cast<const quint32*>(shown.constScanLine(y));
        const auto* after = reinterpret_cast<const quint32*>(next.constScanLine(y));
        if (std::memcmp(before, after, size_t(next.width()) * 4) == 0)
            continue;
        // The memcmp above found a difference, so both searches stop inside the row without a
        // bounds check.
        int left = 0;
        while (before[left] == after[left])
            ++left;
        int right = next.width() - 1;
        while (before[right] == after[right])
            --right;
        const QRect row(left, y, right - left + 1, 1);
        // Joining rows keeps the region to few rectangles at the cost of some unchanged pixels.
        // With a gap of 3, a run ending at row 5 takes in row 8, along with rows 6 and 7, while
        // row 9 starts a new run.
        if (!runs.empty() && y - runs.back().bottom() <= gap)
            runs.back() |= row;
        else
            runs.push_back(row);
    }
    QRegion changed;
    // The runs lie one under the other, the order a region keeps them in.
    changed.setRects(runs.data(), int(runs.size()));
    return changed;
}

QRect viewRect(const QRect& pixels, const QSize& frame, const QSize& view)
{
    if (pixels.isEmpty() || frame.isEmpty() || view.isEmpty())
        return {};
    // A view pixel shows the frame pixel under its centre, so the view
    // pixels from floor(start × view ÷ frame) to ceil(end × view ÷ frame)
    // hold every one that shows a pixel of the range; one more on each side
    // for the rounding of a painter's fixed-point steps.
    const auto down = [](qint64 at, qint64 to, qint64 from) { return int(at * to / from); };
    const auto up = [](qint64 at, qint64 to, qint64 from) { return int((at * to + from - 1) / from); };
    const int left = down(pixels.left(), view.width(), frame.width());
    const int top = down(pixels.top(), view.height(), frame.height());
    const int right = up(qint64(pixels.left()) + pixels.width(), view.width(), frame.width());
    const int bottom = up(qint64(pixels.top()) + pixels.height(), view.height(), frame.height());
    // Frame pixels 3 and 4 of 100, shown in a view 250 wide, start at floor(7.5) = 7 and end at
    // ceil(12.5) = 13; widened, the range starts at 6 and is 8 wide. The intersection cuts off
    // what the widening pushes past the view's edges.
    return QRect(left - 1, top - 1, right - left + 2, bottom - top + 2) & QRect(QPoint(), view);
}

QImage still(const Space& space, const QSize& view, const QDateTime& now, const WorldAtlas* atlas, bool kazakh)
{
    if (!atlas)
        return {};
    // An empty view gives an empty size, which ends here before an engine is made.
    const QSize pixels = pixelSize(view, atlas->island.h);
    if (pixels.isEmpty())
        return {};
    PixelWorldEngine engine(*atlas);
    engine.resize(pixels.width(), pixels.height(), 0, false);
    const PixelRaster& raster = engine.render(state(space, now, Calendar::current(), false, kazakh), 0, 0);
    return WorldAtlas::qImage(raster.pixels(), raster.width(), raster.height());
}

}  // namespace IslandThumb
