#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>

#include <optional>

// The anchor of a repeating item's series: due time and optional start time
// of its base occurrence.
struct RecurrenceBase {
    QDateTime dueAt{};
    std::optional<QDateTime> startAt{};

    bool operator==(const RecurrenceBase&) const = default;

    static RecurrenceBase fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
