#pragma once

#include "api/account/ThemeMode.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The service's settings of one surface (one kind of client, named by the
// client's platform word). Map keys the client does not know pass through.
struct SurfaceSettings {
    QString surface;
    std::optional<ThemeMode> theme;
    std::optional<QString> locale;
    QMap<QString, bool> notifications;
    QMap<QString, bool> behavior;
    std::optional<QStringList> navigation;
    // Minutes after local midnight.
    std::optional<qint64> summaryAt;
    // Absent while the service holds nothing stored for the surface.
    std::optional<QDateTime> updatedAt;

    bool operator==(const SurfaceSettings&) const = default;

    static SurfaceSettings fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
