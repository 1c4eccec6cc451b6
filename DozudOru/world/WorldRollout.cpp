#include "DozudOru/world/WorldRollout.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"

#include "ZazorKit/session/Session.h"
#include "ZazorKit/world/IslandAging.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSettings>

namespace {

Q_LOGGING_CATEGORY(rolloutLog, "app.zazor.client.world")

struct Owner {
    std::optional<QString> userId;
    bool local = false;
    bool operator==(const Owner&) const = default;
};

Owner ownerOf(const Session& session)
{
    const std::optional<AuthUser> user = session.user();
    return {user ? std::optional<QString>(user->id) : std::nullopt, session.isLocal()};
}

}  // namespace

QCoro::Task<> WorldRollout::refresh(Session& session, QSettings& defaults)
{
    const QPointer<Session> guard(&session);
    const QPointer<QSettings> target(&defaults);
    const Owner before = ownerOf(session);
    std::optional<Components::Schemas::WorldConfig> config;
    try {
        // A guest workspace has no account to ask: the service's public
        // configuration serves it.
        if (before.local) {
            const ZazorClient client = session.onlineClient();
            config = co_await client.publicWorldConfig();
        } else {
            const ZazorClient client = session.client();
            config = co_await client.worldConfig();
        }
    } catch (const std::exception& error) {
        qCDebug(rolloutLog) << "world configuration not fetched:" << error.what();
    }
    // One user's switches are never stored for another.
    if (!config || !guard || !target || ownerOf(*guard) != before)
        co_return;
    store(*config, *target);
}

void WorldRollout::follow(QObject& owner, Session& session, AppData& data)
{
    const QPointer<Session> guard(&session);
    const auto run = [guard] {
        if (!guard || guard->isLocal())
            return;
        QCoro::Task<> refreshing = refresh(*guard, UserDefaults::standard());
        Q_UNUSED(refreshing);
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
