#include "DozudOru/talk/conversation/TalkNoteSender.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "api/schema/Schemas/TalkFile.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/Clock.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkFile;

namespace talk_note_sender {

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

QCoro::Task<> TalkNoteSender::send(Draft draft)
{
    QPointer<TalkNoteSender> self = this;
    AppData* data = model_.data();
    if (!data)
        co_return;
    if (failed_ && failed_->file != draft.file)
        QFile::remove(failed_->file);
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
    if (info.size() > TalkThreadRules::fileLimitBytes(model_.config())) {
        model_.setFailed(L10n::Talk::fileTooBig(QString::number(limit)));
        QFile::remove(draft.file);
        failed_.reset();
        settle();
        setSending(false);
        co_return;
    }
    if (!data->hasNetwork()) {
        setSending(false);
        co_return;
    }
    const auto entries = model_.outbox().entries();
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
    if (sent) {
        failed_.reset();
        QFile::remove(draft.file);
        settle();
    }
    setSending(false);
}

void TalkNoteSender::retry()
{
    if (failed_ && !sending_)
        send(*failed_);
}

void TalkNoteSender::discard()
{
    if (!failed_)
        return;
    const Draft draft = *failed_;
    QFile::remove(draft.file);
    failed_.reset();
    model_.outbox().remove(draft.id);
    settle();
    Q_EMIT changed();
}

void TalkNoteSender::screenGone()
{
    if (sending_ || !failed_)
        return;
    QFile::remove(failed_->file);
    failed_.reset();
    Q_EMIT changed();
}
