#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"

#include <optional>

namespace Components::Schemas {

// The body of an energy pack purchase.
struct AiEnergyBuy {
    qint64 size = 0;
    // The caller's identifier of this purchase attempt, repeated on a retry.
    QString requestId;
    std::optional<qint64> offsetMinutes;
    // Switch cloud AI on with the purchase.
    std::optional<bool> enable;

    bool operator==(const AiEnergyBuy&) const = default;

    static AiEnergyBuy fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("AiEnergyBuy"));
        return {r.integer("size"), r.string("requestId"), r.optInteger("offsetMinutes"), r.optBoolean("enable")};
    }
    QJsonValue toJson() const
    {
        return JsonWriter()
            .set("size", size)
            .set("requestId", requestId)
            .set("offsetMinutes", offsetMinutes)
            .set("enable", enable);
    }
};

}  // namespace Components::Schemas
