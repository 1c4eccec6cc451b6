#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One entry of a circle's recent activity on items. Lists tell entries apart
// by `key`; equality still compares every field.
struct ActivityEntry {
    QString key;
    // What happened, in the service's words ("done" among them).
    QString kind;
    QString itemId;
    QString title;
    QString spaceId;
    // Who did it.
    std::optional<QString> by;
    QDateTime at;

    const QString& id() const { return key; }

    bool operator==(const ActivityEntry&) const = default;

    static ActivityEntry fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
