#pragma once

#include "api/records/Patch.h"
#include "api/records/Recurrence.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A partial change of an item's repeat rule: each field is left alone,
// cleared or set. The frequency can only be replaced, and the start of a
// series is never touched.
struct RecurrencePatch {
    std::optional<Recurrence::Freq> freq;
    Patch<qint64> interval;
    Patch<QList<qint64>> byWeekday;
    Patch<QDateTime> until;
    Patch<qint64> count;
    Patch<Recurrence::Period> restartEvery;
    Patch<QString> missed;
    Patch<QString> tz;

    bool operator==(const RecurrencePatch&) const = default;

    static RecurrencePatch fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
