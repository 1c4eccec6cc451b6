#pragma once

#include "ZazorKit/assistant/LocalModulesEntity.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/AiAssignee.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace LocalAssistant {

// What the on-device assistant knows besides the open task titles. Kept as
// JSON in the account's local store.
struct Context {
    // A space the person may put tasks into, with who can be assigned there.
    struct Place {
        QString id;
        QString name;
        QList<Components::Schemas::AiAssignee> people;

        bool operator==(const Place&) const = default;

        static Place fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    explicit Context(QList<Place> places = {}, std::optional<QList<Item>> tasks = std::nullopt,
                     std::optional<QList<LocalModules::Entity>> modules = std::nullopt);

    QList<Place> places;
    std::optional<QList<LocalModules::Entity>> modules;
    // The tasks for the task context block of a prompt.
    std::optional<QList<Item>> tasks;

    bool operator==(const Context&) const = default;

    // Throws JsonDecodingError; "places" is required.
    static Context fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

}  // namespace LocalAssistant
