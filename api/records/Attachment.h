#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One file attached to an item. Attachments come from the service; `kind` is
// carried as sent ("image", "audio", "video", "file" or any later word).
struct Attachment {
    QString id{};
    QString name{};
    QString mime{};
    QString kind{};
    qint64 size = 0;
    std::optional<qint64> width{};
    std::optional<qint64> height{};
    // For a picture stored compressed: until when the original stays available.
    std::optional<QDateTime> originalUntil{};
    QString addedBy{};
    QDateTime addedAt{};

    bool isImage() const { return kind == QLatin1String("image"); }

    bool operator==(const Attachment&) const = default;

    static Attachment fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
