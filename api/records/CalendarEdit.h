#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// A change made in the calendar to one occurrence of a repeating item. The
// service knows the scopes "one", "future" and "all"; any text is carried.
struct CalendarEdit {
    QDateTime occurrenceAt{};
    QString scope{};
    // How far the occurrence moves, in milliseconds; positive is later.
    double deltaMs = 0;
    // New length of the occurrence: its start lies this long before its due time.
    std::optional<double> durationMs{};

    bool operator==(const CalendarEdit&) const = default;

    static CalendarEdit fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
