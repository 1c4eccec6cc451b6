#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One time window of a day, as 24-hour "HH:mm" clock texts. The texts are
// carried as given; the item time rules validate them.
struct ScheduleSlot {
    QString start{};
    QString end{};

    bool operator==(const ScheduleSlot&) const = default;

    static ScheduleSlot fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const ScheduleSlot& slot, size_t seed = 0);
