#pragma once

#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The presence modes and moods a user can pick, their emoji, and which modes
// mean being at home.
namespace Presence {

// What the status sheet offers ("none" is not offered).
QList<PresenceMode> modes();
QList<Mood> moods();

QString emoji(PresenceMode mode);
QString emoji(Mood mood);
bool isAtHome(PresenceMode mode);

} // namespace Presence
