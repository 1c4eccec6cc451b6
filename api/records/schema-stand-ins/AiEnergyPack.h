#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"

namespace Components::Schemas {

// One pack of cloud-AI requests on sale for energy.
struct AiEnergyPack {
    // Requests in the pack; also the pack's identity when buying.
    qint64 size = 0;
    // In energy points.
    qint64 price = 0;

    bool operator==(const AiEnergyPack&) const = default;

    static AiEnergyPack fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("AiEnergyPack"));
        return {r.integer("size"), r.integer("price")};
    }
    QJsonValue toJson() const { return JsonWriter().set("size", size).set("price", price); }
};

}  // namespace Components::Schemas
