#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

namespace LocalModules {

// One goal or habit shown to a model on this computer as context. Only
// editable ones may be the target of an update, mark or unmark.
struct Entity {
    QString id;
    // "goal" or "habit".
    QString module;
    QString spaceId;
    QString title;
    bool editable = false;
    // A habit's kind word: "build", "reduce" or "quit".
    std::optional<QString> kind{};
    // A habit's times a week, or its limit.
    std::optional<qint64> target{};
    // A goal's status word.
    std::optional<QString> status{};
    // A goal's due moment, ISO 8601.
    std::optional<QString> dueAt{};

    bool operator==(const Entity&) const = default;

    // Throws JsonDecodingError when one of the first five keys is missing.
    static Entity fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

}  // namespace LocalModules
