#include "DozudOru/world/PixelFrameRenderer.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    const size_t index = nextFrame_;
    nextFrame_ = (nextFrame_ + 1) % frames_.size();
    // The last frame, unless something drew into it since it was handed over.
    const QImage& previous = frames_[lastFrame_];
    const qint64 previousKey = previous.isNull() ? 0 : previous.cacheKey();
    Drawn drawn;
    {
        const QMutexLocker lock(&drawnLock_);
        drawn.previousKey = previousKey != 0 && previousKey == drawn_.key ? previousKey : 0;
    }
    QImage& frame = frames_[index];
    if (drawn.previousKey != 0)
        frame = windowImage(raster, std::move(frame), previous, drawn.changed);
    else
        frame = windowImage(raster, std::move(frame));
    lastFrame_ = index;
    drawn.key = frame.isNull() ? 0 : frame.cacheKey();
    {
        const QMutexLocker lock(&drawnLock_);
        drawn_ = std::move(drawn);
    }
    return frame;
}

std::optional<QList<QRect>> PixelFrameRenderer::changes(const QImage& frame, const QImage& shown) const
{
    if (frame.isNull() || shown.isNull())
        return std::nullopt;
    const QMutexLocker lock(&drawnLock_);
    if (drawn_.key != frame.cacheKey() || drawn_.previousKey == 0 || drawn_.previousKey != shown.cacheKey())
        return std::nullopt;
    return drawn_.changed;
}

namespace pixel_frame_renderer {

// Collects, per band of a few rows, the runs of changed pixels, joined
// across short gaps: a few stars twinkling over a sky repaint where they
// are, not the whole width between them. Rows are compared whole first, and
// only a row that differs is looked at block by block: most rows of a frame
// are as they were.
class ChangedBands {
public:
    static constexpr int band = 8;
    static constexpr int block = 8;
    // Changes in neighbouring blocks paint as one run. Runs a block or more
    // apart paint apart: the window paints its changed part exactly, at a
    // small cost a part, so falling snow over a still sky repaints its
    // flakes, not the rows they fall through.
    static constexpr int gap = 1;
    // With more parts than this, each band paints one span from its first
    // change to its last.
    static constexpr int manyParts = 200;

    explicit ChangedBands(int width)
        : width_(width), blocks_((width + block - 1) / block), low_(size_t(blocks_)), high_(size_t(blocks_), -1)
    {
    }

    void compare(int y, const quint32* was, const quint32* is)
    {
        if (y % band == 0)
            close(y);
        if (std::memcmp(was, is, 4 * size_t(width_)) == 0)
            return;
        for (int b = 0; b < blocks_; ++b) {
            const int x0 = b * block;
            const int x1 = std::min(x0 + block, width_);
            if (same(was + x0, is + x0, x1 - x0))
                continue;
            int left = x0;
            while (was[left] == is[left])
                ++left;
            int right = x1 - 1;
            while (was[right] == is[right])
                --right;
            if (high_[size_t(b)] < 0) {
                low_[size_t(b)] = left;
                high_[size_t(b)] = right;
            } else {
                low_[size_t(b)] = std::min(low_[size_t(b)], left);
                high_[size_t(b)] = std::max(high_[size_t(b)], right);
            }
        }
    }

    QList<QRect> parts(int height)
    {
        close(height);
        if (runs_.size() <= manyParts)
            return runs_;
        // Changes all over the picture paint as one part: many small ones
        // cost more to paint than the rows between them.
        qint64 area = 0;
        QRect bounds;
        for (const QRect& span : spans_) {
            area += qint64(span.width()) * span.height();
            bounds |= span;
        }
        if (spans_.size() > 4 && 2 * area > qint64(bounds.width()) * bounds.height())
            return {bounds};
        return spans_;
    }

private:
    // Whether `count` pixels (a block at most) are alike.
    static bool same(const quint32* was, const quint32* is, int count)
    {
#if defined(__SSE2__)
        if (count == block) {
            const auto load = [](const quint32* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
            const __m128i alike = _mm_and_si128(_mm_cmpeq_epi32(load(was), load(is)),
                                                _mm_cmpeq_epi32(load(was + 4), load(is + 4)));
            return _mm_movemask_epi8(alike) == 0xffff;
        }
#endif
        quint32 differ = 0;
        for (int x = 0; x < count; ++x)
            differ |= was[x] ^ is[x];
        return differ == 0;
    }

    // Ends the band before row `y`.
    void close(int y)
    {
        const int top = (y - 1) / band * band;
        int spanLeft = -1;
        int spanRight = -1;
        for (int b = 0; b < blocks_;) {
            if (high_[size_t(b)] < 0) {
                ++b;
                continue;
            }
            const int left = low_[size_t(b)];
            int right = high_[size_t(b)];
            int last = b;
            for (int next = b + 1; next < blocks_ && next - last <= gap; ++next)
                if (high_[size_t(next)] >= 0) {
                    right = high_[size_t(next)];
                    last = next;
                }
            runs_.append(QRect(left, top, right - left + 1, y - top));
            if (spanLeft < 0)
                spanLeft = left;
            spanRight = right;
            b = last + 1;
        }
        if (spanLeft >= 0)
            spans_.append(QRect(spanLeft, top, spanRight - spanLeft + 1, y - top));
        std::fill(high_.begin(), high_.end(), -1);
    }

    int width_;
    int blocks_;
    // The first and the last changed pixel of each block in the band; a
    // block with none has -1 as its last.
    std::vector<int> low_;
    std::vector<int> high_;
    QList<QRect> runs_;
    QList<QRect> spans_;
};

// One row of the raster's bytes (red, green, blue, alpha) as the window's
// pixels: red and blue change places.
void toWindowOrder(quint32* into, const uchar* from, int width)
{
    int x = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
#if defined(__SSE2__)
    // Four pixels at a time: the plain loop below is not widened at the
    // optimisation the project builds with.
    const __m128i kept = _mm_set1_epi32(int(0xff00ff00u));
    const __m128i low = _mm_set1_epi32(0xff);
    for (; x + 4 <= width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * x));
        const __m128i swapped =
            _mm_or_si128(_mm_and_si128(v, kept), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16),
                                                              _mm_and_si128(_mm_srli_epi32(v, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + x), swapped);
    }
#endif
    for (; x < width; ++x) {
        quint32 v;
        std::memcpy(&v, from + 4 * x, 4);
        into[x] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
    }
#else
    for (; x < width; ++x)
        into[x] = qRgba(from[4 * x], from[4 * x + 1], from[4 * x + 2], from[4 * x + 3]);
#endif
}

bool comparable(const QImage& a, const QImage& b)
{
    return !a.isNull() && !b.isNull() && a.size() == b.size() && a.format() == b.format() && a.depth() == 32;
}

}  // namespace pixel_frame_renderer

QList<QRect> PixelFrameRenderer::changedPixels(const QImage& before, const QImage& after)
{
    if (before.isNull() && after.isNull())
        return {};
    if (!pixel_frame_renderer::comparable(before, after))
        return {QRect(QPoint(0, 0), after.isNull() ? before.size() : after.size())};
    pixel_frame_renderer::ChangedBands bands(after.width());
    for (int y = 0; y < after.height(); ++y)
        bands.compare(y, reinterpret_cast<const quint32*>(before.constScanLine(y)),
                      reinterpret_cast<const quint32*>(after.constScanLine(y)));
    return bands.parts(after.height());
}

QImage PixelFrameRenderer::windowImage(const PixelRaster& raster, QImage into)
{
    QList<QRect> unused;
    return windowImage(raster, std::move(into), QImage(), unused);
}

QImage PixelFrameRenderer::windowImage(const PixelRaster& raster, QImage into, const QImage& previous,
                                       QList<QRect>& changed)
{
    // Handed over in the window's own pixel order: the view scales the
    // frame up, and a frame in another order would be converted there at
    // every paint, span by span across the painter's helper threads. Taken
    // straight from the raster's bytes, which the world keeps as they are
    // drawn, with no copy of them first and no conversion spread over
    // helper threads for so small a picture.
    changed.clear();
    if (raster.width() <= 0 || raster.height() <= 0)
        return {};
    const int width = int(raster.width());
    const int height = int(raster.height());
    // Held elsewhere (the view still shows it) or of another size: a new one.
    const bool reusable = into.isDetached() && into.width() == width && into.height() == height
                          && into.format() == QImage::Format_ARGB32_Premultiplied;
    QImage image = reusable ? std::move(into) : QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const bool compare = pixel_frame_renderer::comparable(previous, image);
    pixel_frame_renderer::ChangedBands bands(width);
    const auto* from = reinterpret_cast<const uchar*>(raster.pixels().constData());
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y, from += 4 * qsizetype(width)) {
        auto* into = reinterpret_cast<QRgb*>(bits + y * stride);
        pixel_frame_renderer::toWindowOrder(into, from, width);
        if (compare)
            bands.compare(y, reinterpret_cast<const quint32*>(previous.constScanLine(y)), into);
    }
    changed = compare ? bands.parts(height) : QList<QRect>{QRect(0, 0, width, height)};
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
