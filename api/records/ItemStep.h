#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One checklist step of an item, ticked off on its own and possibly taken on
// by someone (as guests of an event do).
struct ItemStep {
    QString id{};
    QString title{};
    bool done = false;
    std::optional<QDateTime> completedAt{};
    std::optional<QString> takenBy{};

    bool operator==(const ItemStep&) const = default;

    static ItemStep fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
