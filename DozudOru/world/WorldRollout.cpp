#include "DozudOru/world/WorldRollout.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "design-system/ui/KeyedTasks.h"

#include "ZazorKit/session/Session.h"
#include "ZazorKit/world/IslandAging.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSettings>

namespace world_rollout {

Q_LOGGING_CATEGORY(rolloutLog, "app.zazor.client.world")

struct Owner {
    std::optional<QString> userId;
    bool local = false;
    bool operator==(const Owner&) const = default;
};

// Logged outside the coroutine: the logging macro's holder has internal
// linkage, which a coroutine's frame must not keep.
void notFetched(const std::exception& error)
{
    qCDebug(rolloutLog) << "world configuration not fetched:" << error.what();
}

Owner ownerOf(const Session& session)
{
    const std::optional<AuthUser> user = session.user();
    return {user ? std::optional<QString>(user->id) : std::nullopt, session.isLocal()};
}

// The configuration for the session's current owner; none when the fetch
// fails or, meanwhile, the session went away or changed owner.
QCoro::Task<std::optional<Components::Schemas::WorldConfig>> fetch(QPointer<Session> guard)
{
    const Owner before = ownerOf(*guard);
    std::optional<Components::Schemas::WorldConfig> config;
    try {
        // A guest workspace has no account to ask: the service's public
        // configuration serves it.
        if (before.local) {
            const ZazorClient client = guard->onlineClient();
            config = co_await client.publicWorldConfig();
        } else {
            const ZazorClient client = guard->client();
            config = co_await client.worldConfig();
        }
    } catch (const std::exception& error) {
        notFetched(error);
    }
    // One user's switches are never stored for another.
    if (!guard || ownerOf(*guard) != before)
        co_return std::nullopt;
    co_return config;
}

}  // namespace world_rollout

QCoro::Task<> WorldRollout::refresh(Session& session, QSettings& defaults)
{
    const QPointer<Session> guard(&session);
    const QPointer<QSettings> target(&defaults);
    const std::optional<Components::Schemas::WorldConfig> config = co_await world_rollout::fetch(guard);
    if (config && target)
        store(*config, *target);
}

void WorldRollout::follow(QObject& owner, Session& session, AppData& data)
{
    // The refreshes are the owner's: a newer one drops the one before, and
    // none stores anything once the owner is gone.
    auto* tasks = new KeyedTasks(&owner);
    const QPointer<Session> guard(&session);
    const auto run = [tasks, guard] {
        if (!guard)
            return;
        tasks->start(QStringLiteral("refresh"), [guard](TaskGuard alive) -> QCoro::Task<> {
            const std::optional<Components::Schemas::WorldConfig> config = co_await world_rollout::fetch(guard);
            if (config && alive)
                store(*config, UserDefaults::standard());
        });
    };
    QObject::connect(&data, &AppData::revisionChanged, &owner, [run](AppData::Revision which) {
        if (which == AppData::Revision::circles)
            run();
    });
    run();
}

void WorldRollout::store(const Components::Schemas::WorldConfig& config, QSettings& defaults)
{
    defaults.setValue(QStringLiteral("world.seasons"), config.seasons.value_or(true));
    if (config.aging) {
        const IslandAging::Thresholds thresholds(int(config.aging->wilt), int(config.aging->dust),
                                                 int(config.aging->weeds), int(config.aging->webs));
        defaults.setValue(QStringLiteral("world.aging"), thresholds.raw());
    }
}
