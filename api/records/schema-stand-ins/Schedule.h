#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated records take their place and this file goes.

#include "api/client/Json.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

namespace Components::Schemas {

// One time window of a day; the texts are not read as times.
struct ScheduleSlot {
    QString start{};
    QString end{};

    bool operator==(const ScheduleSlot&) const = default;

    static ScheduleSlot fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("ScheduleSlot"));
        return {r.string("start"), r.string("end")};
    }
    QJsonValue toJson() const { return JsonWriter().set("start", start).set("end", end); }
};

// The time slots of a task, under the same keys as the item's schedule.
struct Schedule {
    QList<ScheduleSlot> slots{};
    std::optional<QMap<QString, QList<ScheduleSlot>>> byWeekday{};
    std::optional<QMap<QString, QList<ScheduleSlot>>> dates{};
    QString timeZone{};

    bool operator==(const Schedule&) const = default;

    static Schedule fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Schedule"));
        return {r.list<ScheduleSlot>("slots"), r.optMap<QList<ScheduleSlot>>("byWeekday"),
                r.optMap<QList<ScheduleSlot>>("dates"), r.string("timeZone")};
    }
    QJsonValue toJson() const
    {
        return JsonWriter().set("slots", slots).set("byWeekday", byWeekday).set("dates", dates).set("timeZone", timeZone);
    }
};

}  // namespace Components::Schemas
