#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One uploaded picture of a look. A new upload gets a new `id`, which keys
// the device's picture cache.
struct LookImage {
    QString id{};
    std::optional<qint64> width{};
    std::optional<qint64> height{};

    bool operator==(const LookImage&) const = default;

    static LookImage fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
