#pragma once

#include <QtCore/QCache>
#include <QtGui/QImage>

// The decoded look pictures of the whole program, by picture id, so that
// a banner or thumbnail already shown appears again without a request.
// Bounded by bytes, the least recently used going first; the storage
// settings empty it when the data on this computer is cleared. Main thread.
class LookImageCache {
public:
    static constexpr qint64 defaultLimit = 48 * 1024 * 1024;

    explicit LookImageCache(qint64 limitBytes = defaultLimit) : images_(limitBytes) {}

    static LookImageCache& shared();

    std::optional<QImage> find(const QString& id) const;
    void insert(const QString& id, const QImage& image);
    void clear() { images_.clear(); }
    qint64 heldBytes() const { return images_.totalCost(); }
    int count() const { return int(images_.count()); }

private:
    mutable QCache<QString, QImage> images_;
};
