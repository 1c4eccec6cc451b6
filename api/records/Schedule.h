#pragma once

#include "api/records/ScheduleSlot.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The clock-time slots of an item on each day. On a given day the `dates`
// entry wins over the `byWeekday` entry, which wins over `slots`; all clock
// times and days are read in `timeZone`. Keys and limits are not checked
// here: the item time rules do that.
struct Schedule {
    static constexpr qint64 maxSlotsPerDay = 6;
    static constexpr qint64 maxDateExceptions = 120;

    QList<ScheduleSlot> slots{};
    // Keyed by the ISO weekday number in decimal, "1" Monday to "7" Sunday.
    std::optional<QMap<QString, QList<ScheduleSlot>>> byWeekday{};
    // Keyed by the day as "yyyy-MM-dd".
    std::optional<QMap<QString, QList<ScheduleSlot>>> dates{};
    QString timeZone{};

    bool operator==(const Schedule&) const = default;

    static Schedule fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
