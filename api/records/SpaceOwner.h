#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// Whose space it is: `kind` "user" or "circle", and that owner's identifier.
struct SpaceOwner {
    QString kind{};
    QString id{};

    bool operator==(const SpaceOwner&) const = default;

    static SpaceOwner fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
