/*
 * Turns sends into JSON entries and back, and keeps their files under names that begin with the
 * send's id. An entry records just the file name of each draft, so adoptFiles has to run before
 * entry for restore to find the files in the account's folder. What restore returns are new sends
 * marked as failed.
 */
#include "DozudOru/talk/media/TalkUnsentSends.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/TalkUnsentFiles.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QLoggingCategory>

namespace talk_unsent_sends {

Q_LOGGING_CATEGORY(log, "app.zazor.client.talk.unsent")

using TalkCache::Unsent;

// Optional values are left out when unset instead of being stored as null; keptItem looks for the
// key's type to tell whether there was one.
QJsonObject itemEntry(const TalkDraftItem& item)
{
    QJsonObject object{{"name", item.name()}, {"mime", item.mime()}, {"size", item.size()}};
    if (item.path())
        object.insert("file", QFileInfo(*item.path()).fileName());
    if (item.uploadedId())
        object.insert("uploadedId", *item.uploadedId());
    if (item.seconds())
        object.insert("seconds", *item.seconds());
    return object;
}

// A draft ready to upload again from its kept file; none when the file is gone.
std::shared_ptr<TalkDraftItem> keptItem(const QJsonObject& object, const QString& accountId)
{
    const std::optional<QString> file = TalkUnsentFiles::path(accountId, object.value("file").toString());
    if (!file || !QFileInfo::exists(*file))
        return nullptr;
    // The size comes from the file on disk, not from the stored entry.
    std::shared_ptr<TalkDraftItem> item = TalkDraftItem::readyFile(
        *file, object.value("name").toString(), object.value("mime").toString(), QFileInfo(*file).size());
    if (object.value("uploadedId").isString())
        item->setUploadedId(object.value("uploadedId").toString());
    if (object.value("seconds").isDouble())
        item->setSeconds(object.value("seconds").toDouble());
    return item;
}

std::optional<QString> optionalText(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

}  // namespace talk_unsent_sends

namespace TalkUnsentSends {

using namespace talk_unsent_sends;

void adoptFiles(TalkPendingSend& send)
{
    for (const std::shared_ptr<TalkDraftItem>& item : send.items()) {
        const std::optional<QString> path = item->path();
        // Skipped drafts can be picked up by a later call. Calling again is harmless, as files
        // already kept are recognised by their prefix.
        if (!path || item->phase().kind == TalkDraftItem::Phase::Kind::preparing)
            continue;
        const QString prefix = send.id() + u'-';
        if (QFileInfo(*path).fileName().startsWith(prefix))
            continue;  // kept already
        // For send S and draft D, "photo.final.jpg" becomes "S-D.jpg", as suffix() takes what
        // follows the last dot; a name without a dot gives "S-D".
        const QString suffix = QFileInfo(*path).suffix();
        const QString name = prefix + item->id() + (suffix.isEmpty() ? QString() : u'.' + suffix);
        // When adoption yields nothing, the draft keeps the path it had.
        if (const std::optional<QString> kept = TalkUnsentFiles::adopt(send.owner(), *path, name); kept && *kept != *path)
            item->setPath(*kept);
    }
}

QJsonObject entry(const TalkPendingSend& send)
{
    QJsonArray items;
    for (const std::shared_ptr<TalkDraftItem>& item : send.items())
        items.append(itemEntry(*item));
    QJsonObject object{{"id", send.id()}, {"items", items}};
    if (send.text())
        object.insert("text", *send.text());
    if (send.replyTo())
        object.insert("replyTo", *send.replyTo());
    return object;
}

void save(const TalkPendingSend& send, const QJsonObject& entry)
{
    // The send holds AppData weakly, so it may be gone by now. With another account signed in
    // nothing is written either, which keeps the entry out of that account's store.
    if (AppData* data = send.data(); data && data->userId() == send.owner())
        TalkCache::saveUnsent(data->store(), Unsent::sends, send.threadId(), entry);
}

void forget(const TalkPendingSend& send)
{
    if (AppData* data = send.data(); data && data->userId() == send.owner())
        TalkCache::removeUnsent(data->store(), Unsent::sends, send.threadId(), send.id());
}

QList<std::shared_ptr<TalkPendingSend>> restore(AppData& data, const QString& threadId, qint64 limitMb)
{
    QList<std::shared_ptr<TalkPendingSend>> sends;
    for (const QJsonObject& object : TalkCache::unsent(data.store(), Unsent::sends, threadId)) {
        QList<std::shared_ptr<TalkDraftItem>> items;
        for (const QJsonValue& value : object.value("items").toArray()) {
            if (std::shared_ptr<TalkDraftItem> item = keptItem(value.toObject(), data.userId()))
                items.append(item);
            else
                qCWarning(log) << "an attachment of an unsent message was not kept and is left out";
        }
        const std::optional<QString> text = optionalText(object, "text");
        const QString id = object.value("id").toString();
        // An entry that lost all its files but still has text is kept; one with neither is deleted
        // from the store as well.
        if (items.isEmpty() && text.value_or(QString()).isEmpty()) {
            TalkCache::removeUnsent(data.store(), Unsent::sends, threadId, id);
            continue;
        }
        // Passing the stored id on keeps the message's client id the same across runs, and with it
        // the prefix of its kept files.
        auto send = std::make_shared<TalkPendingSend>(threadId, data.userId(), text, optionalText(object, "replyTo"),
                                                      limitMb, items, data.client(), &data, id);
        send->setFailure(L10n::Talk::uploadFailed());
        sends.append(send);
    }
    return sends;
}

}  // namespace TalkUnsentSends
