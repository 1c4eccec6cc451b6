#include "DozudOru/world/PixelWorldFraming.h"

#include "ZazorKit/world/PixelScene.h"

#include <algorithm>
#include <cmath>

namespace PixelWorldFraming {

namespace {

qint64 rounded(double x)
{
    return qint64(std::llround(x));
}

}  // namespace

qint64 overviewWidth(qint64 islands)
{
    const qint64 n = std::max<qint64>(islands, 0);
    return PixelScene::islandStep * (n + 1) + (n % 2 == 0 ? PixelScene::islandStep : 0);
}

double clampCamera(double camera)
{
    if (!std::isfinite(camera))
        return nearest;
    return std::clamp(camera, nearest, farthest);
}

Frame frame(const Input& input)
{
    const double w = input.width;
    const double h = input.height;
    const double c = clampCamera(input.camera);
    // An inset that covers the whole view leaves nothing to lay the world
    // above: the world is drawn as if there were none.
    const double b = input.bottomInset > 0 && input.bottomInset < h ? input.bottomInset : 0;
    Frame out;
    if (input.sceneHeight && w >= 1 && h >= 1) {
        // No frame is taller than the bound's own pixel count.
        out.height = std::clamp<qint64>(*input.sceneHeight, 1, maxPixels);
        out.width = std::max<qint64>(PixelScene::islandWidth, rounded(w / h * double(out.height)));
    } else {
        const PixelScene::Size scene = PixelScene::size(w, h - b, input.closeUp);
        out.width = rounded(c * double(scene.width));
        // A view with no height yet gets the scene's own height.
        out.height = h >= 1 ? rounded(h * (c * double(scene.height)) / std::max(h - b, 1.0))
                            : rounded(c * double(scene.height));
        if (input.zoom > 0 && w >= 1 && h >= 1) {
            const double target = double(overviewWidth(input.islands));
            const double x = double(out.width) + (std::max(target, double(out.width)) - double(out.width)) * input.zoom;
            out.width = rounded(x);
            out.height = std::max(out.height, rounded(x / (w / h)));
        }
    }
    const double lift = (h > 0 ? b * double(out.height) / h : 0) + double(out.height) * 0.28 * input.zoom;
    // Bounded after the lift is known, keeping the frame's shape.
    const double pixels = double(std::max<qint64>(out.width, 1)) * double(std::max<qint64>(out.height, 1));
    const double scale = std::min(1.0, std::sqrt(double(maxPixels) / pixels));
    if (scale < 1) {
        out.width = qint64(double(out.width) * scale);
        out.height = qint64(double(out.height) * scale);
    }
    // Never below the engine's own smallest frame, which it would resize to
    // at every frame, nor narrower than an island: a side held there leaves
    // the bound to the other.
    out.height = std::clamp(out.height, minHeight, maxPixels / PixelScene::islandWidth);
    out.width = std::clamp(out.width, PixelScene::islandWidth, maxPixels / out.height);
    out.lift = std::clamp<qint64>(rounded(lift * scale), 0, out.height);
    return out;
}

double easeZoom(double zoom, bool overview, bool still)
{
    const double target = overview ? 1 : 0;
    if (still || std::abs(target - zoom) < 0.01)
        return target;
    return zoom + (target - zoom) * 0.25;
}

}  // namespace PixelWorldFraming
