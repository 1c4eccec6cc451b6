/*
 * Converts a guide story and its steps between JSON and C++ values, with matching keys in both
 * directions.
 */
#include "api/records/GuideStory.h"

#include "api/client/Json.h"

GuideStory::Step GuideStory::Step::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Step"));
    // The braces fill the fields by position; `goal` and `progress` are both qint64, so swapping
    // them would still compile.
    return {r.string("text"), r.integer("goal"), r.integer("progress"), r.boolean("done")};
}

QJsonValue GuideStory::Step::toJson() const
{
    return JsonWriter().set("text", text).set("goal", goal).set("progress", progress).set("done", done);
}

GuideStory GuideStory::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("GuideStory"));
    // Follows the declaration order in the header: `id`, `title` and `description` share a type,
    // so only their position keeps them apart.
    return {r.string("id"),      r.string("title"),                r.string("description"),
            r.integer("reward"), r.word("status", fromRaw<Status>), r.list<Step>("steps")};
}

QJsonValue GuideStory::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("title", title)
        .set("description", description)
        .set("reward", reward)
        .set("status", status)
        .set("steps", steps);
}
