/*
 * Maps the context and its places to JSON and back. Reading and writing spell the same keys
 * separately, so a renamed key has to change on both sides or a stored context no longer loads.
 */
#include "ZazorKit/assistant/LocalAssistantContext.h"

#include "api/client/Json.h"

namespace LocalAssistant {

Context::Place Context::Place::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LocalAssistant.Context.Place"));
    return {r.string("id"), r.string("name"), r.list<Components::Schemas::AiAssignee>("people")};
}

QJsonValue Context::Place::toJson() const
{
    return JsonWriter().set("id", id).set("name", name).set("people", people);
}

// Parameters run places, tasks, modules, but the members are declared places, modules, tasks.
// Callers follow the parameter order.
Context::Context(QList<Place> places, std::optional<QList<Item>> tasks,
                 std::optional<QList<LocalModules::Entity>> modules)
    : places(std::move(places)), modules(std::move(modules)), tasks(std::move(tasks))
{
}

Context Context::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LocalAssistant.Context"));
    return Context(r.list<Place>("places"), r.optList<Item>("tasks"), r.optList<LocalModules::Entity>("modules"));
}

QJsonValue Context::toJson() const
{
    return JsonWriter().set("places", places).set("modules", modules).set("tasks", tasks);
}

}  // namespace LocalAssistant
