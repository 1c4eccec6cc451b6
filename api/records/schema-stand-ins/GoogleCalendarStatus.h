#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"

#include <optional>

namespace Components::Schemas {

// The state of the user's link to an external Google calendar.
struct GoogleCalendarStatus {
    bool available = false;
    bool connected = false;
    std::optional<QString> email;
    qint64 stuck = 0;

    bool operator==(const GoogleCalendarStatus&) const = default;

    static GoogleCalendarStatus fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("GoogleCalendarStatus"));
        return {r.boolean("available"), r.boolean("connected"), r.optString("email"), r.integer("stuck")};
    }
    QJsonValue toJson() const
    {
        return JsonWriter()
            .set("available", available)
            .set("connected", connected)
            .set("email", email)
            .set("stuck", stuck);
    }
};

}  // namespace Components::Schemas
