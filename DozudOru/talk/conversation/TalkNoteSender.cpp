/*
 * Takes a recorded note through keeping, uploading and sending, and holds on to it when a step
 * fails. The file and a small record are saved before the network is used, so the note can be
 * offered again later by restore(). failed_ holds the one note in hand, even while it is being
 * sent, and sending_ tells whether work is going on; retry() and restore() do nothing while it is.
 * Other kept notes wait in the store and come up one at a time as the one in hand is sent or
 * dropped.
 */
#include "DozudOru/talk/conversation/TalkNoteSender.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/TalkUnsentFiles.h"
#include "store/LocalStore.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "api/schema/Schemas/TalkFile.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/Clock.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkFile;

namespace talk_note_sender {

Q_LOGGING_CATEGORY(log, "app.zazor.client.talk.notes")

using TalkCache::Unsent;

// Only the file's name is stored; keptNote() works out the full path again from the account. A
// reply is left out when there is none, and reading takes its absence the same way.
QJsonObject entry(const TalkNoteSender::Draft& draft, const QDateTime& at)
{
    QJsonObject object{{"id", draft.id},
                       {"file", QFileInfo(draft.file).fileName()},
                       {"seconds", draft.seconds},
                       {"video", draft.video},
                       {"at", at.toString(Qt::ISODateWithMs)}};
    if (draft.replyTo)
        object.insert("replyTo", *draft.replyTo);
    return object;
}

struct KeptNote {
    TalkNoteSender::Draft draft;
    QDateTime at;
};

// None when the entry's file name is not a plain name or the file is gone.
std::optional<KeptNote> keptNote(const QJsonObject& object, const QString& accountId)
{
    const std::optional<QString> file = TalkUnsentFiles::path(accountId, object.value("file").toString());
    if (!file || !QFileInfo::exists(*file))
        return std::nullopt;
    TalkNoteSender::Draft draft{object.value("id").toString(), *file, object.value("seconds").toInteger(),
                                object.value("video").toBool(), std::nullopt};
    if (object.value("replyTo").isString())
        draft.replyTo = object.value("replyTo").toString();
    QDateTime at = QDateTime::fromString(object.value("at").toString(), Qt::ISODateWithMs);
    // An unreadable time becomes the present one, so a damaged record still gives back its note.
    return KeptNote{draft, at.isValid() ? at.toUTC() : QDateTime::currentDateTimeUtc()};
}

// Runs on a worker thread, so it works from the path alone and touches no object. None means the
// file didn't open; an empty file gives empty bytes instead.
std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

}  // namespace talk_note_sender

TalkNoteSender::TalkNoteSender(TalkThreadModel& model) : QObject(&model), model_(model) {}

void TalkNoteSender::setSending(bool sending)
{
    sending_ = sending;
    Q_EMIT changed();
}

// Shows the note as pending before its draft exists. The time set here is the one send() later
// stores with the note, and the sending state holds off retry() and restore() meanwhile.
void TalkNoteSender::stopped(bool video)
{
    if (AppData* data = model_.data())
        model_.outbox().setPendingNote(TalkOutbox::PendingNote{data->clock().now(), video});
    setSending(true);
    model_.resetToLatest();
}

void TalkNoteSender::settle()
{
    model_.outbox().recordingSettled();
}

void TalkNoteSender::abandon()
{
    settle();
    setSending(false);
}

// The draft comes by value because retry() passes in what failed_ holds, and failed_ is
// overwritten and reset in here while the coroutine still needs its note. Each co_await may
// outlast this object, so self is checked after each one before any member is touched.
QCoro::Task<> TalkNoteSender::send(Draft draft)
{
    QPointer<TalkNoteSender> self = this;
    AppData* data = model_.data();
    if (!data)
        co_return;
    // A note that waited before stays kept; it comes back once this one ended.
    failed_ = draft;
    if (!model_.outbox().pendingNote())
        model_.outbox().setPendingNote(TalkOutbox::PendingNote{data->clock().now(), draft.video});
    setSending(true);
    const QFileInfo info(draft.file);
    if (!info.exists()) {
        setSending(false);
        co_return;
    }
    const qint64 limit = TalkThreadRules::fileLimitMb(model_.config());
    // A file of exactly the limit still passes. The limit in megabytes is only for the message.
    if (info.size() > TalkThreadRules::fileLimitBytes(model_.config())) {
        model_.setFailed(L10n::Talk::fileTooBig(QString::number(limit)));
        forget(draft);
        // failed_ and the sending state must both be cleared before restore(), which returns at
        // once while either is set.
        failed_.reset();
        settle();
        setSending(false);
        restore();
        co_return;
    }
    // Done before the network check, so a note recorded offline is kept too. Keeping may change
    // the file's path, so failed_ is set again for a retry to find the file.
    draft = keep(draft, model_.outbox().pendingNote()->at);
    failed_ = draft;
    if (!data->hasNetwork()) {
        setSending(false);
        co_return;
    }
    const auto entries = model_.outbox().entries();
    // An outbox entry with this id means that an earlier attempt got the file uploaded but not the
    // message sent. Its body is used again, and the file isn't uploaded twice.
    const auto uploaded = std::find_if(entries.cbegin(), entries.cend(),
                                       [&](const SendTalkMessageBody& body) { return body.clientId == draft.id; });
    std::optional<SendTalkMessageBody> body;
    if (uploaded != entries.cend()) {
        body = *uploaded;
    } else {
        const std::optional<QByteArray> bytes =
            co_await QtConcurrent::run(&talk_note_sender::readWhole, draft.file);
        if (!self)
            co_return;
        if (!bytes) {
            setSending(false);
            co_return;
        }
        const ZazorClient client = data->client();
        try {
            const TalkFile file = co_await client.uploadTalkFile(
                model_.threadId(), draft.video ? QStringLiteral("video-note.mov") : QStringLiteral("voice.m4a"),
                draft.video ? QStringLiteral("video/quicktime") : QStringLiteral("audio/mp4"), *bytes, draft.video);
            body = SendTalkMessageBody();
            body->clientId = draft.id;
            body->replyTo = draft.replyTo;
            SendTalkMessageBody::VoicePayload voice;
            voice.fileId = file.id;
            voice.seconds = draft.seconds;
            if (draft.video)
                voice.video = true;
            // Set last, so a failed upload doesn't leave a body with no voice in it. The check for
            // an empty body after the catch handles the failure, once self is known to be alive.
            body->voice = voice;
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        if (!body) {
            setSending(false);
            co_return;
        }
    }
    const bool sent = co_await model_.outbox().send(*body, false);
    if (!self)
        co_return;
    // When sending fails, failed_, the file and the record all stay, which is what retry() works
    // from.
    if (sent) {
        failed_.reset();
        forget(draft);
        settle();
    }
    setSending(false);
    if (sent)
        restore();
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on with nobody
// awaiting it.
void TalkNoteSender::retry()
{
    if (failed_ && !sending_)
        send(*failed_);
}

void TalkNoteSender::discard()
{
    if (!failed_)
        return;
    // A copy, as the id is still needed after failed_ is reset. The outbox may hold the note's
    // message if only the last step had failed, so it is removed there too.
    const Draft draft = *failed_;
    forget(draft);
    failed_.reset();
    model_.outbox().remove(draft.id);
    settle();
    Q_EMIT changed();
    restore();
}

TalkNoteSender::Draft TalkNoteSender::keep(Draft draft, const QDateTime& at)
{
    AppData* data = model_.data();
    if (!data)
        return draft;
    // Named after the note's id, hashed: the same note keeps its one file.
    const QString suffix = QFileInfo(draft.file).suffix();
    // At most 32 characters of the hash are used, and the suffix is carried over: a file ending in
    // .m4a becomes "note-", the hash part and ".m4a".
    const QString name = QStringLiteral("note-") + LocalStore::voiceName(draft.id).left(32);
    if (const std::optional<QString> kept =
            TalkUnsentFiles::adopt(data->userId(), draft.file, suffix.isEmpty() ? name : name + u'.' + suffix))
        draft.file = *kept;
    TalkCache::saveUnsent(data->store(), talk_note_sender::Unsent::notes, model_.threadId(),
                          talk_note_sender::entry(draft, at));
    return draft;
}

void TalkNoteSender::forget(const Draft& draft)
{
    QFile::remove(draft.file);
    if (AppData* data = model_.data())
        TalkCache::removeUnsent(data->store(), talk_note_sender::Unsent::notes, model_.threadId(), draft.id);
}

// Brings back the first usable note and stops there; it isn't sent until retry(). Records with no
// usable file are removed on the way, so they don't come up again.
void TalkNoteSender::restore()
{
    AppData* data = model_.data();
    if (!data || failed_ || sending_)
        return;
    const QString threadId = model_.threadId();
    for (const QJsonObject& object : TalkCache::unsent(data->store(), talk_note_sender::Unsent::notes, threadId)) {
        const std::optional<talk_note_sender::KeptNote> note = talk_note_sender::keptNote(object, data->userId());
        if (!note) {
            // Its file is gone: nothing of it can be sent any more.
            qCWarning(talk_note_sender::log) << "dropped a kept note whose file is gone";
            TalkCache::removeUnsent(data->store(), talk_note_sender::Unsent::notes, threadId,
                                    object.value("id").toString());
            continue;
        }
        failed_ = note->draft;
        model_.outbox().setPendingNote(TalkOutbox::PendingNote{note->at, note->draft.video});
        Q_EMIT changed();
        return;
    }
}

// Clears the kept notes of this thread only. Where no path can be made from the stored name, the
// record alone is removed.
void TalkNoteSender::forgetAll()
{
    AppData* data = model_.data();
    if (!data)
        return;
    const QString threadId = model_.threadId();
    for (const QJsonObject& object : TalkCache::unsent(data->store(), talk_note_sender::Unsent::notes, threadId)) {
        if (const std::optional<QString> file = TalkUnsentFiles::path(data->userId(), object.value("file").toString()))
            QFile::remove(*file);
        TalkCache::removeUnsent(data->store(), talk_note_sender::Unsent::notes, threadId, object.value("id").toString());
    }
    failed_.reset();
    Q_EMIT changed();
}
