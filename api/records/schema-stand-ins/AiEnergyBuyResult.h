#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"
#include "api/records/schema-stand-ins/AiEnergy.h"

namespace Components::Schemas {

// The answer of a purchase: the pack state after it and the energy left.
struct AiEnergyBuyResult {
    AiEnergy energy;
    qint64 balance = 0;

    bool operator==(const AiEnergyBuyResult&) const = default;

    static AiEnergyBuyResult fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("AiEnergyBuyResult"));
        return {r.record<AiEnergy>("energy"), r.integer("balance")};
    }
    QJsonValue toJson() const { return JsonWriter().set("energy", energy).set("balance", balance); }
};

}  // namespace Components::Schemas
