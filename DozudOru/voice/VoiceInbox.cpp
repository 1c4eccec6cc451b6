#include "DozudOru/voice/VoiceInbox.h"

#include "platform/notifications/NotificationCenter.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>

namespace voice_inbox {

QString key(const QString& accountId)
{
    return QStringLiteral("voice-inbox.") + accountId;
}

QStringList ours(const QStringList& identifiers)
{
    QStringList kept;
    for (const QString& identifier : identifiers) {
        if (identifier.startsWith(VoiceInbox::notificationPrefix))
            kept.append(identifier);
    }
    return kept;
}

}  // namespace voice_inbox

namespace VoiceInbox {

QList<VoiceInboxEntry> load(const QString& accountId, QSettings& defaults)
{
    const QJsonDocument document = QJsonDocument::fromJson(defaults.value(voice_inbox::key(accountId)).toByteArray());
    QList<VoiceInboxEntry> queue;
    for (const QJsonValue& value : document.array()) {
        const std::optional<VoiceInboxEntry> entry = VoiceInboxEntry::fromJson(value.toObject());
        if (!entry)
            return {};
        queue.append(*entry);
    }
    return queue;
}

void save(const QList<VoiceInboxEntry>& queue, const QString& accountId, QSettings& defaults)
{
    if (queue.isEmpty()) {
        defaults.remove(voice_inbox::key(accountId));
        return;
    }
    QJsonArray array;
    for (const VoiceInboxEntry& entry : queue)
        array.append(entry.toJson());
    defaults.setValue(voice_inbox::key(accountId), QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void clearNotifications(NotificationCenter& notifications)
{
    notifications.removeDelivered(voice_inbox::ours(notifications.deliveredIdentifiers()));
    notifications.removePending(voice_inbox::ours(notifications.pendingIdentifiers()));
}

}  // namespace VoiceInbox
