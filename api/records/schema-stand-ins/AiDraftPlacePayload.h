#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated AiDraft takes the place of this partial one and this file goes.

#include "api/client/Json.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace Components::Schemas {

struct AiDraft {
    // The island named in an assistant's task draft: the name as heard, the
    // space that matched and the candidate spaces.
    struct PlacePayload {
        QString heard{};
        std::optional<QString> spaceId{};
        std::optional<QStringList> candidateIds{};

        bool operator==(const PlacePayload&) const = default;

        static PlacePayload fromJson(const QJsonValue& value)
        {
            const JsonReader r(value, QStringLiteral("AiDraft.PlacePayload"));
            return {r.string("heard"), r.optString("spaceId"), r.optList<QString>("candidateIds")};
        }
        QJsonValue toJson() const
        {
            return JsonWriter().set("heard", heard).set("spaceId", spaceId).set("candidateIds", candidateIds);
        }
    };
};

}  // namespace Components::Schemas
