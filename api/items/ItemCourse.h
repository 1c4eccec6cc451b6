#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>

#include <optional>

// Where a recurring item that runs in courses stands: which course, the
// occurrence's place in it, and the course's bounds.
struct ItemCourse {
    qint64 index = 0;
    qint64 position = 0;
    // Occurrences in one course.
    qint64 total = 0;
    QDateTime start{};
    QDateTime last{};
    // The first occurrence of the following course; none when no course follows.
    std::optional<QDateTime> nextStart{};

    bool operator==(const ItemCourse&) const = default;

    static ItemCourse fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
