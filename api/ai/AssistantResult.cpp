/*
 * Reads and writes an assistant's answer and decides whether it has anything to show as cards.
 * Only "drafts" is required; the other keys may be absent, and hasCards treats an absent list like
 * an empty one.
 */
#include "api/ai/AssistantResult.h"

#include "api/client/Json.h"

using Components::Schemas::AiDraft;
using Components::Schemas::AiModuleAction;
using Components::Schemas::AiPersonChange;

namespace assistant_result {

// Tests presence before content, since an optional list without a value must not be dereferenced.
template <class T> bool filled(const std::optional<QList<T>>& list)
{
    return list && !list->isEmpty();
}

// An explicit open of false counts like a missing one: a change holding only that shows no card.
bool showsPerson(const AiPersonChange& change)
{
    return change.mode || change.mood || change.open.value_or(false);
}

}  // namespace assistant_result

bool AssistantResult::hasCards() const
{
    using assistant_result::filled;
    if (!drafts.isEmpty() || filled(edits) || filled(looks) || filled(guestActions) || filled(moduleActions))
        return true;
    // One qualifying change is enough, and an empty list gives false.
    return people && std::any_of(people->cbegin(), people->cend(), assistant_result::showsPerson);
}

AssistantResult AssistantResult::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AssistantResult"));
    // Positional: the order must follow the field declarations.
    return {r.list<AiDraft>("drafts"),         r.optList<AssistantEdit>("edits"),
            r.optList<Look>("looks"),          r.optList<GuestAction>("guestActions"),
            r.optRecord<Reply>("reply"),       r.optList<AiPersonChange>("people"),
            r.optList<AiModuleAction>("moduleActions")};
}

QJsonValue AssistantResult::toJson() const
{
    return JsonWriter()
        .set("drafts", drafts)
        .set("edits", edits)
        .set("looks", looks)
        .set("guestActions", guestActions)
        .set("reply", reply)
        .set("people", people)
        .set("moduleActions", moduleActions);
}
