#pragma once

#include <QCoro/QCoroTask>

#include <optional>

class AppData;
class QObject;
class QSettings;
class Session;
namespace Components::Schemas {
struct WorldConfig;
}

// The rollout switches of the pixel world ("world.seasons", "world.aging"),
// copied from the service's world configuration into the stored settings
// that the world views read.
namespace WorldRollout {

// Fetches the configuration (the public one for a guest workspace) and
// stores its switches; never fails. A failed fetch, or one that ends after
// the session went away, changed user or switched between the guest
// workspace and an account, writes nothing.
QCoro::Task<> refresh(Session& session, QSettings& defaults);

// Refreshes the switches into the standard defaults now and again whenever
// the user's circles change, for as long as `owner` lives (the spaces
// screen does). A guest workspace reads the public configuration.
void follow(QObject& owner, Session& session, AppData& data);

// Writes the switches of a fetched configuration: "world.seasons" always
// (true when it has none), "world.aging" only when it has thresholds.
void store(const Components::Schemas::WorldConfig& config, QSettings& defaults);

}  // namespace WorldRollout
