#pragma once

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/media/TalkGalleryView.h"
#include "api/schema/Schemas/TalkFile.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class TalkThreadModel;

// The conversation's media: its voice and video notes play through the one
// shared player, voice notes one after the other, with the next one's file
// fetched ahead; and its pictures and videos open in the media gallery. A
// note goes on playing once the conversation is closed, under the chat
// list's playback bar, which pauses and stops it.
class TalkThreadMedia : public QObject {
    Q_OBJECT
public:
    // The bytes of one chat file (the account's copy, else the download,
    // which `cancellation` ends; it may be none).
    using Fetch = std::function<QCoro::Task<QByteArray>(QString messageId, QString fileId,
                                                         TalkVoicePlayback::Cancellation cancellation)>;

    explicit TalkThreadMedia(TalkThreadModel& model, QObject* parent = nullptr);

    // The shared player unless set otherwise.
    TalkVoicePlayback& playback() const { return *playback_; }
    void setPlayback(TalkVoicePlayback& playback) { playback_ = &playback; }
    // The client's kept chat files unless set otherwise.
    void setFetch(Fetch fetch) { fetch_ = std::move(fetch); }
    // Fetches one file's bytes when called, also once this is gone.
    TalkVoicePlayback::Loader loader(QString messageId, QString fileId) const;

    // Plays, pauses or resumes the message's note; nothing for a message
    // without one, a deleted one, or while a call runs. A voice note plays
    // on into the next voice note of the history.
    void playVoice(const Components::Schemas::TalkMessage& message);
    // The same for an audio file of a message, known to the player as
    // "file-" + its id; nothing while a call runs.
    void playFile(const QString& messageId, const Components::Schemas::TalkFile& file);
    static QString fileIdentity(const QString& fileId) { return QStringLiteral("file-") + fileId; }

    // The first voice note after `messageId` in `messages` (from the start
    // when that message is not there) that is not deleted; video notes
    // never play on.
    static std::optional<Components::Schemas::TalkMessage>
    nextVoice(const QList<Components::Schemas::TalkMessage>& messages, const QString& messageId);
    // The pictures and videos of `rows` (deleted messages left out), in
    // order, starting at the tapped file; only the tapped file when it is
    // not among them.
    static TalkGalleryRequest galleryRequest(const QList<Components::Schemas::TalkMessage>& rows,
                                             const QString& messageId, const Components::Schemas::TalkFile& file);

private:
    QCoro::Task<QByteArray> fetch(QString messageId, QString fileId) const;
    static QCoro::Task<> prefetch(Fetch fetch, QString messageId, QString fileId);

    QPointer<TalkThreadModel> model_;
    QPointer<TalkVoicePlayback> playback_;
    Fetch fetch_;
};
