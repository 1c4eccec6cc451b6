/*
 * Chooses the client before the coroutine first suspends and keeps it as a local across the wait;
 * an exception from either request becomes an empty result.
 */
#include "DozudOru/world/interior/WorldConfigLoad.h"

#include "DozudOru/app/AppData.h"

QCoro::Task<std::optional<Components::Schemas::WorldConfig>> WorldConfigLoad::load(AppData& data)
{
    const bool local = data.isLocal();
    const ZazorClient client = local ? data.publicClient() : data.client();
    try {
        if (local)
            co_return co_await client.publicWorldConfig();
        co_return co_await client.worldConfig();
    } catch (...) {
        co_return std::nullopt;
    }
}
