#include "DozudOru/world/PixelFrameRenderer.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtConcurrent/QtConcurrentRun>

#include <cstring>

PixelFrameRenderer::PixelFrameRenderer() : PixelFrameRenderer(nullptr)
{
    bundled_ = true;
}

PixelFrameRenderer::PixelFrameRenderer(const WorldAtlas* atlas) : atlas_(atlas), queue_(std::make_unique<QThreadPool>())
{
    // One thread and no expiry: the work runs in the order it was asked for,
    // always on the same thread.
    queue_->setMaxThreadCount(1);
    queue_->setExpiryTimeout(-1);
    queue_->setObjectName(QStringLiteral("app.zazor.pixel-world"));
}

PixelFrameRenderer::~PixelFrameRenderer()
{
    queue_->waitForDone();
}

PixelWorldEngine* PixelFrameRenderer::engine()
{
    if (!tried_) {
        tried_ = true;
        if (bundled_)
            atlas_ = WorldAtlas::bundled();
        if (atlas_)
            engine_.emplace(*atlas_);
    }
    return engine_ ? &*engine_ : nullptr;
}

QFuture<QImage> PixelFrameRenderer::render(Request request)
{
    return QtConcurrent::run(queue_.get(), [this, request = std::move(request)] { return draw(request); });
}

QImage PixelFrameRenderer::draw(const Request& request)
{
    PixelWorldEngine* world = engine();
    if (!world)
        return {};
    if (request.width != world->width() || request.height != world->height() || request.lift != world->lift()) {
        world->resize(request.width, request.height, request.lift, request.keepSky);
        ++resizes_;
    }
    const PixelRaster& raster = world->render(request.state, request.t, request.dt);
    QImage& frame = frames_[nextFrame_];
    nextFrame_ = (nextFrame_ + 1) % frames_.size();
    frame = windowImage(raster, std::move(frame));
    return frame;
}

QImage PixelFrameRenderer::windowImage(const PixelRaster& raster, QImage into)
{
    // Handed over in the window's own pixel order: the view scales the
    // frame up, and a frame in another order would be converted there at
    // every paint, span by span across the painter's helper threads. Taken
    // straight from the raster's bytes, which the world keeps as they are
    // drawn, with no copy of them first and no conversion spread over
    // helper threads for so small a picture.
    if (raster.width() <= 0 || raster.height() <= 0)
        return {};
    const int width = int(raster.width());
    const int height = int(raster.height());
    // Held elsewhere (the view still shows it) or of another size: a new one.
    const bool reusable = into.isDetached() && into.width() == width && into.height() == height
                          && into.format() == QImage::Format_ARGB32_Premultiplied;
    QImage image = reusable ? std::move(into) : QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const auto* from = reinterpret_cast<const uchar*>(raster.pixels().constData());
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y, from += 4 * qsizetype(width)) {
        auto* into = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            // Red and blue change places; a plain loop the compiler widens.
            quint32 v;
            std::memcpy(&v, from + 4 * x, 4);
            into[x] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
#else
            into[x] = qRgba(from[4 * x], from[4 * x + 1], from[4 * x + 2], from[4 * x + 3]);
#endif
        }
    }
    return image;
}

std::optional<PixelScene::Hit> PixelFrameRenderer::hit(double x, double y, const PixelWorldEngine::State& state)
{
    return QtConcurrent::run(queue_.get(), [this, x, y, state] { return answer(x, y, state); }).result();
}

std::optional<PixelScene::Hit> PixelFrameRenderer::answer(double x, double y, const PixelWorldEngine::State& state)
{
    PixelWorldEngine* world = engine();
    if (!world)
        return std::nullopt;
    return world->hit(x, y, state);
}
