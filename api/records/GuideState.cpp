/*
 * Converts the guide's on-off state and its list of stories, each a record of its own, to and from
 * JSON.
 */
#include "api/records/GuideState.h"

#include "api/client/Json.h"

GuideState GuideState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("GuideState"));
    return {r.boolean("enabled"), r.list<GuideStory>("stories")};
}

QJsonValue GuideState::toJson() const
{
    return JsonWriter().set("enabled", enabled).set("stories", stories);
}
