#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One space covered by a sync pull, and whether the pull carries only the
// signed-in user's own items of it.
struct SyncSpace {
    QString id{};
    bool ownOnly = false;

    bool operator==(const SyncSpace&) const = default;

    static SyncSpace fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const SyncSpace& space, size_t seed = 0);
