#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"

namespace Components::Schemas {

// Whether a circle sees when the user is busy.
struct BusySharing {
    bool enabled = false;

    bool operator==(const BusySharing&) const = default;

    static BusySharing fromJson(const QJsonValue& value)
    {
        return {JsonReader(value, QStringLiteral("BusySharing")).boolean("enabled")};
    }
    QJsonValue toJson() const { return JsonWriter().set("enabled", enabled); }
};

}  // namespace Components::Schemas
