#pragma once

#include <QtCore/QJsonValue>

// What the next completions will earn.
struct DoneRewards {
    qint64 item = 0;
    qint64 assignment = 0;
    // Attached by the service to these rewards; only carried here.
    qint64 minAgeMinutes = 0;

    bool operator==(const DoneRewards&) const = default;

    static DoneRewards fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
