#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"

namespace Components::Schemas {

// The answer of an analytics upload: how many events the service took.
struct AnalyticsBatchResult {
    qint64 accepted = 0;

    bool operator==(const AnalyticsBatchResult&) const = default;

    static AnalyticsBatchResult fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("AnalyticsBatchResult"));
        return {r.integer("accepted")};
    }
    QJsonValue toJson() const { return JsonWriter().set("accepted", accepted); }
};

}  // namespace Components::Schemas
