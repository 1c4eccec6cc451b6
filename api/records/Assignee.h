#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One party an item is assigned to: a user of the service or a person of the
// circle. Equal and hashed on both fields together.
struct Assignee {
    enum class Kind { user, person };

    // The most assignees Item::toggling leaves in a list when it adds one.
    static constexpr qint64 limit = 10;

    Kind kind = Kind::user;
    QString id{};

    bool operator==(const Assignee&) const = default;

    static Assignee fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

constexpr std::array<std::pair<Assignee::Kind, const char*>, 2> wireWords(Assignee::Kind)
{
    return {{{Assignee::Kind::user, "user"}, {Assignee::Kind::person, "person"}}};
}

size_t qHash(const Assignee& assignee, size_t seed = 0);
