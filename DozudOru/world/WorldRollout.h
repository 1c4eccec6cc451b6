#pragma once

#include <QCoro/QCoroTask>

class QSettings;
class Session;

// The rollout switches of the pixel world ("world.seasons", "world.aging"),
// taken from the service's world configuration.
namespace WorldRollout {

// Refreshes the switches for the session's user; never fails. It requests
// no configuration: the stored switches and their defaults stay as they are.
QCoro::Task<> refresh(Session& session, QSettings& defaults);

}  // namespace WorldRollout
