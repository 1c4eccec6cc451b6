#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"
#include "api/records/schema-stand-ins/AiEnergyPack.h"

#include <QtCore/QList>

namespace Components::Schemas {

// The user's cloud-AI pack state.
struct AiEnergy {
    // On sale, in the order to show them.
    QList<AiEnergyPack> packs;
    // Requests left of the bought packs.
    qint64 left = 0;
    // Requests bought; 0 before the first purchase.
    qint64 total = 0;
    qint64 today = 0;
    qint64 dailyLimit = 0;
    // The bought requests are what serves cloud AI now.
    bool active = false;

    bool operator==(const AiEnergy&) const = default;

    static AiEnergy fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("AiEnergy"));
        return {r.list<AiEnergyPack>("packs"), r.integer("left"),       r.integer("total"),
                r.integer("today"),            r.integer("dailyLimit"), r.boolean("active")};
    }
    QJsonValue toJson() const
    {
        return JsonWriter()
            .set("packs", packs)
            .set("left", left)
            .set("total", total)
            .set("today", today)
            .set("dailyLimit", dailyLimit)
            .set("active", active);
    }
};

}  // namespace Components::Schemas
