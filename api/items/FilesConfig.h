#pragma once

#include <QtCore/QJsonValue>

// The account's settings for files attached to items. The client enforces
// none of them itself; screens and the service do.
struct FilesConfig {
    bool attachmentsEnabled = false;
    qint64 maxPerItem = 0;
    // The size limit for one item's files, in megabytes.
    qint64 maxItemMb = 0;

    bool operator==(const FilesConfig&) const = default;

    static FilesConfig fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
