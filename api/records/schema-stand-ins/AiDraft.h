#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record takes its place and this file goes. Only the part that
// the AI draft records use is here.

#include "api/client/Json.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace Components::Schemas {

struct AiDraft {
    // The island named in a draft: the name as heard, the space that matched
    // and the candidate spaces.
    struct PlacePayload {
        QString heard;
        std::optional<QString> spaceId;
        std::optional<QList<QString>> candidateIds;

        bool operator==(const PlacePayload&) const = default;

        static PlacePayload fromJson(const QJsonValue& value)
        {
            const JsonReader r(value, QStringLiteral("PlacePayload"));
            return {r.string("heard"), r.optString("spaceId"), r.optList<QString>("candidateIds")};
        }
        QJsonValue toJson() const
        {
            return JsonWriter().set("heard", heard).set("spaceId", spaceId).set("candidateIds", candidateIds);
        }
    };
};

}  // namespace Components::Schemas
