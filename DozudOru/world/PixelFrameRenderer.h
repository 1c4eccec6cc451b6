#pragma once

#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QRect>
#include <QtCore/QThreadPool>
#include <QtGui/QImage>

#include <array>
#include <memory>
#include <optional>

class WorldAtlas;

// Drives the pixel world engine of one world view on a serial thread of its
// own: frames are drawn there and handed back as images, and hit tests run
// there too, so a hit and a render never touch the engine together. The
// engine is made at its first use; without an atlas there is none for good,
// and every frame and hit answers nothing.
class PixelFrameRenderer {
public:
    struct Request {
        PixelWorldEngine::State state;
        double t = 0;
        double dt = 0;
        qint64 width = 0;
        qint64 height = 0;
        qint64 lift = 0;
        bool keepSky = false;
    };

    // With the shipped atlas, loaded on the renderer's thread when the first
    // frame needs it: a screen that shows the world does not wait for the
    // art's decoding before its first paint.
    PixelFrameRenderer();
    // With this atlas (tests); a null one stands for a missing atlas.
    explicit PixelFrameRenderer(const WorldAtlas* atlas);
    // Waits for the work already queued.
    ~PixelFrameRenderer();
    PixelFrameRenderer(const PixelFrameRenderer&) = delete;
    PixelFrameRenderer& operator=(const PixelFrameRenderer&) = delete;

    // A null image when there is no engine.
    QFuture<QImage> render(Request request);
    // Blocks until the frames queued before it are drawn; the engine's own
    // answer, from the focus and the mascot of the last frame: a slide in
    // progress changes nothing, a click reaches the island in focus.
    std::optional<PixelScene::Hit> hit(double x, double y, const PixelWorldEngine::State& state);

    // A frame of the engine (red, green, blue, alpha bytes, the alpha taken
    // as premultiplied, as the world draws opaque frames) as the window's
    // image, drawn into `into` when nothing else holds it and it has the
    // frame's size.
    static QImage windowImage(const PixelRaster& raster, QImage into = {});
    // The same, noting in `changed` where the frame differs from `previous`
    // (a frame of the same size) as changedPixels() does, while each row is
    // at hand.
    static QImage windowImage(const PixelRaster& raster, QImage into, const QImage& previous,
                              QList<QRect>& changed);
    // Where `after` differs from `before`, in its pixels: per band of a few
    // rows, the runs of changed pixels in neighbouring blocks; with many
    // runs, a span a band from its first change to its last, and changes
    // all over the picture as one part. A picture of another size differs
    // everywhere.
    static QList<QRect> changedPixels(const QImage& before, const QImage& after);

    // What `frame`, the last one drawn, changed from `shown`, when `shown`
    // is the frame drawn just before it: worked out as the frame was handed
    // over. Nothing otherwise (the caller compares them itself).
    std::optional<QList<QRect>> changes(const QImage& frame, const QImage& shown) const;

    // How many times the engine was resized, and whether it was made.
    int resizes() const { return resizes_; }
    bool hasEngine() const { return engine_.has_value(); }

private:
    PixelWorldEngine* engine();
    QImage draw(const Request& request);
    std::optional<PixelScene::Hit> answer(double x, double y, const PixelWorldEngine::State& state);

    const WorldAtlas* atlas_;
    bool bundled_ = false;
    bool tried_ = false;
    std::optional<PixelWorldEngine> engine_;
    int resizes_ = 0;
    // The images of the last frames, drawn into again once the view let go
    // of them: a frame in a fresh image pays for the system's zeroing of
    // every page of it, a good part of a frame's cost at twenty a second.
    // Four: the frame shown, the one it is compared with, one on its way.
    std::array<QImage, 4> frames_;
    size_t nextFrame_ = 0;
    // The frame drawn last, as it was handed over, and what it changed
    // from the one before it (read on the view's thread).
    struct Drawn {
        qint64 key = 0;
        qint64 previousKey = 0;
        QList<QRect> changed;
    };
    mutable QMutex drawnLock_;
    Drawn drawn_;
    size_t lastFrame_ = 0;
    // Last, so that it is gone (and its work done) before the engine.
    std::unique_ptr<QThreadPool> queue_;
};
