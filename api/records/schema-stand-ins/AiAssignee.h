#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record takes its place and this file goes.

#include "api/client/Json.h"
#include "api/records/WireWords.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

namespace Components::Schemas {

// A person an AI task draft goes to: a user of the service or a person of a circle.
struct AiAssignee {
    enum class KindPayload { user, person };

    KindPayload kind{};
    QString id;
    QString name;
    std::optional<bool> me;

    bool operator==(const AiAssignee&) const = default;

    static AiAssignee fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

constexpr std::array<std::pair<AiAssignee::KindPayload, const char*>, 2> wireWords(AiAssignee::KindPayload)
{
    return {{{AiAssignee::KindPayload::user, "user"}, {AiAssignee::KindPayload::person, "person"}}};
}

// Found by JsonWriter through argument lookup in this namespace.
inline QString toRaw(AiAssignee::KindPayload kind)
{
    return ::toRaw(kind);
}

// After the word table, which the two need.
inline AiAssignee AiAssignee::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiAssignee"));
    return {r.word("kind", ::fromRaw<KindPayload>), r.string("id"), r.string("name"), r.optBoolean("me")};
}

inline QJsonValue AiAssignee::toJson() const
{
    return JsonWriter().set("kind", kind).set("id", id).set("name", name).set("me", me);
}

}  // namespace Components::Schemas
