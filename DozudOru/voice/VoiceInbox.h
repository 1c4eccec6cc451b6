#pragma once

#include "DozudOru/voice/VoiceInboxEntry.h"

#include <QCoro/QCoroTask>
#include <QtCore/QJsonArray>
#include <QtCore/QList>
#include <QtCore/QString>

class NotificationCenter;
class QSettings;

// The voice inbox queue of an account, kept in the user defaults under
// "voice-inbox." and the account id as a JSON list.
namespace VoiceInbox {

// The readable entries of the stored queue, empty when there is none. An
// entry that cannot be read is not dropped with the others: it is moved to
// the account's set-aside list (setAsideKey) and logged, and the queue is
// written back without it.
QList<VoiceInboxEntry> load(const QString& accountId, QSettings& defaults);
// An empty queue removes the key.
void save(const QList<VoiceInboxEntry>& queue, const QString& accountId, QSettings& defaults);

QString key(const QString& accountId);
QString setAsideKey(const QString& accountId);
// The stored values that could not be read, as they were.
QJsonArray setAside(const QString& accountId, QSettings& defaults);

// Posts the "voice-inbox" notification for `count` ready tasks when
// notifications are allowed; a failure to post is not reported.
QCoro::Task<void> notify(NotificationCenter& notifications, qint64 count);
// Removes the voice inbox's delivered and pending notifications.
void clearNotifications(NotificationCenter& notifications);
// The count the notification gives: each ready entry's drafts, an entry with
// fewer than two counting as one.
qint64 readyCount(const QList<VoiceInboxEntry>& queue);

// Whether the review of a just-parsed entry opens at once: the application
// is active, nothing else of the voice button shows, and the entry is at
// most 20 seconds old.
bool opensReviewNow(const VoiceInboxEntry& entry, const QDateTime& now, bool isActive, bool isBusy);

inline const QString notificationId = QStringLiteral("voice-inbox");

}  // namespace VoiceInbox
