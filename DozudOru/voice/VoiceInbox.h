#pragma once

#include "DozudOru/voice/VoiceInboxEntry.h"

#include <QtCore/QList>
#include <QtCore/QString>

class NotificationCenter;
class QSettings;

// The voice inbox queue of an account, kept in the user defaults under
// "voice-inbox." and the account id as a JSON list.
namespace VoiceInbox {

// Empty when missing or unreadable.
QList<VoiceInboxEntry> load(const QString& accountId, QSettings& defaults);
// An empty queue removes the key.
void save(const QList<VoiceInboxEntry>& queue, const QString& accountId, QSettings& defaults);
// Removes the voice inbox's delivered and pending notifications.
void clearNotifications(NotificationCenter& notifications);

// Identifiers of the voice inbox's notifications begin with this.
inline const QString notificationPrefix = QStringLiteral("voice-inbox.");

}  // namespace VoiceInbox
