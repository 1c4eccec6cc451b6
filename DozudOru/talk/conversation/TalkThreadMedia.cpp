/*
 * Plays a conversation's voice notes and audio files through a player that outlives it, and builds
 * the item list for its gallery. Playing hands the player a loader for the bytes and, for a voice
 * note with a follower, a finish callback that plays that follower. The bytes come from the fetch
 * set on the object, or else from the file store by way of the model's client. The model, the
 * player and this object can go away separately, so they are reached through guarded pointers.
 */
#include "DozudOru/talk/conversation/TalkThreadMedia.h"

#include <QtCore/QFileInfo>

#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/composer/TalkPlaybackRules.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "api/talk/TalkFileStore.h"

#include <stdexcept>

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMessage;

TalkThreadMedia::TalkThreadMedia(TalkThreadModel& model, QObject* parent)
    : QObject(parent), model_(&model), playback_(&TalkVoicePlayback::shared())
{
}

QCoro::Task<QByteArray> TalkThreadMedia::fetch(QString messageId, QString fileId) const
{
    // A fetch that was set goes first and works without the model; the file store needs the
    // model's client.
    if (fetch_)
        return fetch_(std::move(messageId), std::move(fileId), nullptr);
    if (!model_)
        throw std::runtime_error("conversation closed");
    return TalkFileStore::cachedTalkFile(model_->client(), std::move(messageId), std::move(fileId));
}

TalkVoicePlayback::Loader TalkThreadMedia::loader(QString messageId, QString fileId) const
{
    // The note goes on under the chat list's bar once its conversation is
    // closed, so what fetches it holds nothing of the conversation.
    Fetch fetch = fetch_;
    // The client is captured by value. With neither a set fetch nor a model, fetch stays empty and
    // the error is thrown when the loader is called, not here.
    if (!fetch && model_) {
        fetch = [client = model_->client()](QString id, QString file, TalkVoicePlayback::Cancellation cancellation) {
            return TalkFileStore::cachedTalkFile(client, std::move(id), std::move(file), std::move(cancellation));
        };
    }
    return [fetch = std::move(fetch), messageId = std::move(messageId),
            fileId = std::move(fileId)](TalkVoicePlayback::Cancellation cancellation) -> QCoro::Task<QByteArray> {
        if (!fetch)
            throw std::runtime_error("conversation closed");
        return fetch(messageId, fileId, std::move(cancellation));
    };
}

void TalkThreadMedia::playVoice(const TalkMessage& message)
{
    if (!model_ || !message.voice || message.deletedAt || TalkCalls::shared().current())
        return;
    const bool video = message.voice->video.value_or(false);
    // The follower is picked from the list as it stands now. When its turn comes, playVoice looks
    // for the next one again, so notes that arrived meanwhile join the chain.
    const std::optional<TalkMessage> next = video ? std::nullopt : nextVoice(model_->messages(), message.id);
    const QString fileId = message.voice->file.id;
    TalkVoicePlayback::Loader load = loader(message.id, fileId);
    std::function<void()> finish;
    if (next) {
        // The player can finish a note after the conversation is gone; the chain then ends with
        // that note.
        finish = [self = QPointer<TalkThreadMedia>(this), following = *next] {
            if (self)
                self->playVoice(following);
        };
    }
    playback_->toggle(message.id, model_->me(), message.authorName, video, QStringLiteral("m4a"), std::move(load),
                      std::move(finish));
    // The next note is on the device by the time this one ends.
    if (next && playback_->id() == message.id) {
        // Goes through fetch(), so a fetch that was set serves the prefetch too. Nothing cancels
        // this download, and once the object is gone it throws, which prefetch swallows.
        const Fetch fetcher = [self = QPointer<TalkThreadMedia>(this)](QString id, QString file,
                                                                        TalkVoicePlayback::Cancellation) {
            if (!self)
                throw std::runtime_error("conversation closed");
            return self->fetch(std::move(id), std::move(file));
        };
        prefetch(fetcher, next->id, next->voice->file.id);
    }
}

void TalkThreadMedia::playFile(const QString& messageId, const Components::Schemas::TalkFile& file)
{
    if (!model_ || TalkCalls::shared().current())
        return;
    // The suffix is what follows the last dot: "talk.intro.mp3" gives "mp3", and a name without a
    // dot falls back to "m4a".
    QString extension = QFileInfo(file.name).suffix();
    if (extension.isEmpty())
        extension = QStringLiteral("m4a");
    // The prefixed identity keeps a file's id apart from the message ids that voice notes use. The
    // empty callback means an audio file plays no follower.
    playback_->toggle(fileIdentity(file.id), model_->me(), file.name, false, extension, loader(messageId, file.id),
                      [] {});
}

QCoro::Task<> TalkThreadMedia::prefetch(Fetch fetch, QString messageId, QString fileId)
{
    try {
        QCoro::Task<QByteArray> fetching = fetch(std::move(messageId), std::move(fileId), nullptr);
        co_await std::move(fetching);
    } catch (const std::exception&) {
        // Playback fetches it again when it gets there.
    }
}

std::optional<TalkMessage> TalkThreadMedia::nextVoice(const QList<TalkMessage>& messages, const QString& messageId)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (messages[i].id == messageId) {
            // In a list A, B, C the id of B starts the search at index 2, so a note is not its own
            // follower. An unknown id leaves the start at 0.
            from = i + 1;
            break;
        }
    }
    for (qsizetype i = from; i < messages.size(); ++i) {
        if (TalkPlaybackRules::isPlayableVoice(messages[i]))
            return messages[i];
    }
    return std::nullopt;
}

// Flattens the rows into one list of items and finds the tapped one in it. A row with two pictures
// and a document followed by a row with one video gives three items, and a tap on the video opens
// at index 2.
TalkGalleryRequest TalkThreadMedia::galleryRequest(const QList<TalkMessage>& rows, const QString& messageId,
                                                   const TalkFile& file)
{
    QList<TalkGalleryRules::Item> items;
    for (const TalkMessage& row : rows) {
        if (row.deletedAt || !row.files)
            continue;
        for (const TalkFile& each : *row.files) {
            if (each.kind == AttachmentKind::image || each.kind == AttachmentKind::video)
                items.append({row.id, each});
        }
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Both ids have to match, so a file that hangs under two messages opens at the one that
        // was tapped.
        if (items[i].messageId == messageId && items[i].file.id == file.id)
            return TalkGalleryRequest(items, int(i));
    }
    return TalkGalleryRequest({{messageId, file}}, 0);
}
