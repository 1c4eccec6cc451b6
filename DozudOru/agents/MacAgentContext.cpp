#include "DozudOru/agents/MacAgentContext.h"

#include <QtCore/QSet>

namespace mac_agent_context {

constexpr qsizetype most = 100;

// The first `most` elements of `list` that `keep` accepts.
template <class T, class Keep> QList<T> firstKept(const QList<T>& list, Keep keep)
{
    QList<T> kept;
    for (const T& element : list) {
        if (kept.size() == most)
            break;
        if (keep(element))
            kept.append(element);
    }
    return kept;
}

}  // namespace mac_agent_context

namespace MacAgentContext {

LocalAssistant::Context prepare(const LocalAssistant::Context& full, bool sharing)
{
    using mac_agent_context::firstKept;
    // Unshared, the agent hears of no places, and of no tasks or modules at
    // all: not even a block that says there are none.
    if (!sharing)
        return LocalAssistant::Context();
    LocalAssistant::Context shared;
    shared.places = full.places.first(std::min(full.places.size(), mac_agent_context::most));
    QSet<QString> spaces;
    for (const LocalAssistant::Context::Place& place : shared.places)
        spaces.insert(place.id);
    shared.modules = firstKept(full.modules.value_or(QList<LocalModules::Entity>()),
                               [&](const LocalModules::Entity& entity) { return spaces.contains(entity.spaceId); });
    shared.tasks =
        firstKept(full.tasks.value_or(QList<Item>()), [&](const Item& item) { return spaces.contains(item.spaceId); });
    return shared;
}

}  // namespace MacAgentContext
