#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkFile.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtGui/QImage>

#include <functional>

// Fetches and decodes the thumbnails the bubbles draw: an image file's
// picture, or a video's poster frame (at a tenth of a second, at most
// 400 × 400 pixels). Documents and audio have none. Results go to the
// image cache the host hands in, under the file id or "poster-" + the file
// id; a failure leaves the placeholder and the next request tries again.
class TalkThumbnails : public QObject {
    Q_OBJECT
public:
    using Lookup = std::function<QImage(const QString& key)>;
    using Store = std::function<void(const QString& key, const QImage& image)>;

    TalkThumbnails(ZazorClient client, Lookup lookup, Store store, QObject* parent = nullptr);

    // Starts loading the file's thumbnail unless it is cached or on its way.
    void request(const QString& messageId, const Components::Schemas::TalkFile& file);
    // The poster of a video's bytes; a null image when none can be made.
    static QCoro::Task<QImage> poster(QByteArray bytes);

Q_SIGNALS:
    // A thumbnail arrived under `key`: the rows showing it repaint.
    void loaded(const QString& key);

private:
    QCoro::Task<> load(QString messageId, Components::Schemas::TalkFile file, QString key);

    ZazorClient client_;
    Lookup lookup_;
    Store store_;
    QSet<QString> loading_;
};
