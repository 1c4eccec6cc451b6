#pragma once

#include "api/records/Recurrence.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A whole repeat rule as the assistant words it: the item's rule with the
// interval left open (absent means every period). Replaces an item's rule.
struct RecurrenceRule {
    Recurrence::Freq freq = Recurrence::Freq::daily;
    std::optional<qint64> interval;
    std::optional<QList<qint64>> byWeekday;
    std::optional<QDateTime> until;
    std::optional<qint64> count;
    std::optional<Recurrence::Period> restartEvery;
    std::optional<QDateTime> start;
    std::optional<QString> missed;
    std::optional<QString> tz;

    bool operator==(const RecurrenceRule&) const = default;

    // The item's rule: the interval defaults to 1, everything else is copied
    // as read (reading refuses what no rule may hold, as Recurrence does).
    Recurrence recurrence() const;

    static RecurrenceRule fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
