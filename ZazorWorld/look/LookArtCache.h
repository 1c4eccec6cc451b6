#pragma once

#include "ZazorKit/figures/LookPreset.h"
#include "api/records/LookSlot.h"

#include <QtCore/QCache>
#include <QtCore/QMutex>
#include <QtGui/QImage>

// The drawn looks already rendered, by preset, slot and pixel size, so that
// lists of many islands paint each look once. Bounded by the bytes of the
// images it holds (the least recently used go first); an image from it is
// the same, pixel for pixel, as a fresh rendering.
class LookArtCache {
public:
    static constexpr qint64 defaultLimit = 16 * 1024 * 1024;

    explicit LookArtCache(qint64 limitBytes = defaultLimit);

    static LookArtCache& shared();

    // The look at this size (device pixels, with this ratio), from the cache
    // or rendered and kept.
    QImage image(LookPreset preset, LookSlot slot, const QSize& pixels, qreal devicePixelRatio = 1);
    // A rendering that bypasses the cache.
    static QImage render(LookPreset preset, LookSlot slot, const QSize& pixels, qreal devicePixelRatio = 1);

    qint64 heldBytes() const;
    qint64 limitBytes() const;
    int count() const;
    void clear();

private:
    mutable QMutex mutex_;
    QCache<QString, QImage> images_;
};
