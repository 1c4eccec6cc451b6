/*
 * Converts a goal or habit record from JSON and back; both directions name the same nine keys, so
 * a key changed in one must change in the other.
 */
#include "ZazorKit/assistant/LocalModulesEntity.h"

#include "api/client/Json.h"

namespace LocalModules {

Entity Entity::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LocalModules.Entity"));
    // Filled by position: the order must follow the field declarations in Entity.
    return {r.string("id"),        r.string("module"),      r.string("spaceId"),
            r.string("title"),     r.boolean("editable"),   r.optString("kind"),
            r.optInteger("target"), r.optString("status"), r.optString("dueAt")};
}

QJsonValue Entity::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("module", module)
        .set("spaceId", spaceId)
        .set("title", title)
        .set("editable", editable)
        .set("kind", kind)
        .set("target", target)
        .set("status", status)
        .set("dueAt", dueAt);
}

}  // namespace LocalModules
