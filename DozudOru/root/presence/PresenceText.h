#pragma once

#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// The catalogue texts of presence modes and moods, in the interface language.
namespace PresenceText {

// What a person is doing ("{name} is working"); for none, the name alone.
QString whereLine(const QString& name, PresenceMode mode);
// The user's own mode ("Working").
QString myMode(PresenceMode mode);
// A mode's title ("Work").
QString modeTitle(PresenceMode mode);
// When a status ends ("Until 18:30"): its time of day alone.
QString until(const QDateTime& end);
// A member's whole status line: the mode's emoji, then the sentence.
QString headline(const QString& name, PresenceMode mode);
// A mood's title ("Good day").
QString moodTitle(Mood mood);

}  // namespace PresenceText
