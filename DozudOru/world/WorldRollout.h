#pragma once

#include <QCoro/QCoroTask>

class QSettings;
class Session;

// The rollout switches of the pixel world ("world.seasons", "world.aging"),
// taken from the service's world configuration.
namespace WorldRollout {

// Loads the configuration for the session's user and stores the switches;
// never fails. The world's own issue brings the configuration request;
// until then the stored switches and their defaults stay as they are.
QCoro::Task<> refresh(Session& session, QSettings& defaults);

}  // namespace WorldRollout
