#pragma once

#include "api/account/ThemeMode.h"

#include <QtCore/QJsonValue>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <variant>

// A partial change of a surface's settings: only the fields that are set go
// on the wire. `locale` alone can ask the service to clear its value.
struct SurfaceSettingsUpdate {
    // Sent as an explicit null.
    struct Cleared {
        bool operator==(const Cleared&) const = default;
    };
    using Locale = std::variant<std::monostate, Cleared, QString>;

    std::optional<ThemeMode> theme;
    // monostate: not set.
    Locale locale;
    std::optional<QMap<QString, bool>> notifications;
    std::optional<QMap<QString, bool>> behavior;
    std::optional<QStringList> navigation;
    std::optional<qint64> summaryAt;
    std::optional<QString> timeZone;

    bool operator==(const SurfaceSettingsUpdate&) const = default;

    QJsonValue toJson() const;
};
