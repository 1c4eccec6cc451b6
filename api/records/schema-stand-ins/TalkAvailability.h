#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"

namespace Components::Schemas {

// Whether the service offers chats to people without an account.
struct TalkAvailability {
    bool chats = false;

    bool operator==(const TalkAvailability&) const = default;

    static TalkAvailability fromJson(const QJsonValue& value)
    {
        return {JsonReader(value, QStringLiteral("TalkAvailability")).boolean("chats")};
    }
    QJsonValue toJson() const { return JsonWriter().set("chats", chats); }
};

}  // namespace Components::Schemas
