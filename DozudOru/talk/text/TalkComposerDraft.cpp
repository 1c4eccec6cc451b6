/*
 * Translates the composer's state to and from one JSON value per thread in the store's meta table.
 * save writes or clears it, load reads it back, and removeIfUnchanged compares the two before
 * clearing.
 */
#include "DozudOru/talk/text/TalkComposerDraft.h"

#include "api/client/Json.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonObject>

using Components::Schemas::TalkMessage;

QString TalkComposerDraft::key(const QString& threadId)
{
    return QStringLiteral("talk.composer.") + threadId;
}

std::optional<TalkComposerDraft> TalkComposerDraft::load(LocalStore& store, const QString& threadId)
{
    const std::optional<QString> stored = store.meta(key(threadId));
    if (!stored)
        return std::nullopt;
    return fromJson(stored->toUtf8());
}

void TalkComposerDraft::save(LocalStore& store, const QString& threadId) const
{
    if (text.isEmpty() && !replyTo) {
        store.setMeta(key(threadId), std::nullopt);
        return;
    }
    store.setMeta(key(threadId), QString::fromUtf8(toJson()));
}

// For a caller whose copy may have aged: if "hello" was taken and "hello again" has been stored
// since, the texts differ and the newer draft stays.
void TalkComposerDraft::removeIfUnchanged(LocalStore& store, const QString& threadId) const
{
    const std::optional<TalkComposerDraft> stored = load(store, threadId);
    if (!stored || stored->text != text)
        return;
    // Presence is compared first, so the ids are read only when both replies exist.
    const bool sameReply = stored->replyTo.has_value() == replyTo.has_value()
        && (!replyTo || stored->replyTo->id == replyTo->id);
    if (sameReply)
        store.setMeta(key(threadId), std::nullopt);
}

TalkComposerDraft TalkComposerDraft::fromJson(const QByteArray& json)
{
    const JsonReader reader(JsonReader::parse(json), QStringLiteral("TalkComposerDraft"));
    return {reader.string("text"), reader.optRecord<TalkMessage>("replyTo")};
}

QByteArray TalkComposerDraft::toJson() const
{
    return JsonWriter::serialize(QJsonValue(JsonWriter().set("text", text).set("replyTo", replyTo)));
}
