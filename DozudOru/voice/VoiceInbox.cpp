/*
 * Stores each account's queue as one compact JSON array in the settings and turns it into
 * notification counts and cleanup. Loading can also write: values that don't parse move to a
 * second key of the same account, and the queue is saved again without them. The notification
 * functions work on one identifier and its dotted children, so other notifications are left alone.
 */
#include "DozudOru/voice/VoiceInbox.h"

#include "l10n/generated/Voice.h"
#include "platform/notifications/NotificationCenter.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>

#include <algorithm>

namespace voice_inbox {

Q_LOGGING_CATEGORY(log, "app.zazor.client.voice")

QStringList ours(const QStringList& identifiers)
{
    QStringList kept;
    for (const QString& identifier : identifiers) {
        // The dot matters: "voice-inbox" and "voice-inbox.3" match, but "voice-inboxes" does not.
        if (identifier == VoiceInbox::notificationId || identifier.startsWith(VoiceInbox::notificationId + u'.'))
            kept.append(identifier);
    }
    return kept;
}

// Keeps unreadable values beside the queue, after those kept before.
void putAside(const QString& accountId, QSettings& defaults, const QJsonArray& values)
{
    // The stored list is read first because setValue replaces the whole value; without this,
    // earlier set-aside values would be lost.
    QJsonArray kept = VoiceInbox::setAside(accountId, defaults);
    for (const QJsonValue& value : values)
        kept.append(value);
    defaults.setValue(VoiceInbox::setAsideKey(accountId), QJsonDocument(kept).toJson(QJsonDocument::Compact));
    qCWarning(log) << values.size() << "unreadable voice inbox value(s) set aside under"
                   << VoiceInbox::setAsideKey(accountId);
}

}  // namespace voice_inbox

namespace VoiceInbox {

QString key(const QString& accountId)
{
    return QStringLiteral("voice-inbox.") + accountId;
}

QString setAsideKey(const QString& accountId)
{
    return QStringLiteral("voice-inbox-unreadable.") + accountId;
}

QJsonArray setAside(const QString& accountId, QSettings& defaults)
{
    return QJsonDocument::fromJson(defaults.value(setAsideKey(accountId)).toByteArray()).array();
}

QList<VoiceInboxEntry> load(const QString& accountId, QSettings& defaults)
{
    const QVariant stored = defaults.value(key(accountId));
    // A missing key is an empty queue, not an unreadable one, so nothing is set aside or logged.
    if (!stored.isValid())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray());
    // True both for bytes that don't parse, which give a null document, and for valid JSON whose
    // top level is an object.
    if (!document.isArray()) {
        // Nothing of it can be told apart: the whole value goes aside as text.
        voice_inbox::putAside(accountId, defaults, QJsonArray{QString::fromUtf8(stored.toByteArray())});
        // Removed only after the text is set aside. If the key stayed, every load would set the
        // same text aside again.
        defaults.remove(key(accountId));
        return {};
    }
    QList<VoiceInboxEntry> queue;
    QJsonArray unreadable;
    for (const QJsonValue& value : document.array()) {
        // An array element that is no object, such as a number, counts as unreadable just like an
        // object fromJson rejects.
        const std::optional<VoiceInboxEntry> entry =
            value.isObject() ? VoiceInboxEntry::fromJson(value.toObject()) : std::nullopt;
        if (entry)
            queue.append(*entry);
        else
            unreadable.append(value);
    }
    // For a stored [A, 5, B] with A and B readable, 5 is set aside and [A, B] is written back.
    // With no readable entry left, save() removes the key. A fully readable queue causes no write.
    if (!unreadable.isEmpty()) {
        voice_inbox::putAside(accountId, defaults, unreadable);
        save(queue, accountId, defaults);
    }
    return queue;
}

void save(const QList<VoiceInboxEntry>& queue, const QString& accountId, QSettings& defaults)
{
    if (queue.isEmpty()) {
        defaults.remove(key(accountId));
        return;
    }
    QJsonArray array;
    for (const VoiceInboxEntry& entry : queue)
        array.append(entry.toJson());
    defaults.setValue(key(accountId), QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QCoro::Task<void> notify(NotificationCenter& notifications, qint64 count)
{
    // The reference is used again after this suspension, so the caller must keep the notification
    // center alive until the task finishes.
    const NotificationCenter::Authorization status = co_await notifications.authorization();
    if (status != NotificationCenter::Authorization::authorized &&
        status != NotificationCenter::Authorization::provisional &&
        status != NotificationCenter::Authorization::ephemeral)
        co_return;
    notifications.add({notificationId, L10n::Voice::inboxNotifyTitle(), L10n::Voice::inboxNotifyBody(count),
                       QVariantMap{{QStringLiteral("voiceInbox"), true}}, std::nullopt, true});
}

void clearNotifications(NotificationCenter& notifications)
{
    // Delivered and pending notifications are separate lists, so each is filtered and cleared by
    // itself.
    notifications.removeDelivered(voice_inbox::ours(notifications.deliveredIdentifiers()));
    notifications.removePending(voice_inbox::ours(notifications.pendingIdentifiers()));
}

qint64 readyCount(const QList<VoiceInboxEntry>& queue)
{
    qint64 count = 0;
    for (const VoiceInboxEntry& entry : queue) {
        // Ready entries with 0 and 3 drafts plus one in another state with 2 give 1 + 3 = 4.
        if (entry.state() == VoiceInboxEntry::State::ready)
            count += std::max<qint64>(1, entry.drafts().size());
    }
    return count;
}

bool opensReviewNow(const VoiceInboxEntry& entry, const QDateTime& now, bool isActive, bool isBusy)
{
    // An age of exactly 20,000 ms still passes and 20,001 does not. An entry stamped later than
    // now has a negative age and passes too.
    return isActive && !isBusy && entry.createdAt().msecsTo(now) <= 20'000;
}

}  // namespace VoiceInbox
