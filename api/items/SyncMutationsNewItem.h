#pragma once

#include "api/records/Assignee.h"
#include "api/records/ItemPlace.h"
#include "api/records/ItemType.h"
#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace SyncMutations {

// The item a create mutation makes. Optional fields are written only when set.
struct NewItem {
    // A step of a new item: only its title; whoever applies the create gives
    // it an identifier.
    struct NewStep {
        QString title{};

        bool operator==(const NewStep&) const = default;

        QJsonValue toJson() const;
    };

    NewItem(QString spaceId, QString title, std::optional<QDateTime> dueAt = std::nullopt,
            std::optional<Recurrence> recurrence = std::nullopt);

    QString spaceId{};
    QString title{};
    ItemType type = ItemType::task;
    std::optional<QDateTime> dueAt{};
    std::optional<Recurrence> recurrence{};
    std::optional<bool> important{};
    // Where the item was made.
    QString source = QStringLiteral("app");
    std::optional<QString> notes{};
    std::optional<QList<NewStep>> steps{};
    std::optional<QDateTime> startAt{};
    std::optional<QDateTime> remindAt{};
    std::optional<Schedule> schedule{};
    std::optional<QList<Assignee>> assignees{};
    std::optional<bool> forFund{};
    std::optional<ItemPlace> place{};

    bool operator==(const NewItem&) const = default;

    QJsonValue toJson() const;
};

}  // namespace SyncMutations
