#pragma once

#include "api/records/Daily.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// The daily quests of one day, in the service's order.
struct Dailies {
    // The day key the quests belong to.
    QString day;
    QList<Daily> items;

    bool operator==(const Dailies&) const = default;

    static Dailies fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
