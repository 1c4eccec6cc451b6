#pragma once

#include "DozudOru/talk/bubbles/TalkMediaPlayer.h"
#include "api/client/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>
#include <memory>
#include <optional>

// The one player of voice, audio and video messages in chats. Exactly one
// item plays at a time: starting one ends the previous, wherever it was
// started. The player fetches an item's bytes through the caller's loader,
// keeps them in a private temporary file for as long as the item is loaded
// and reports progress by polling every 0.12 seconds. Whatever plays stops
// when the user changes, a call starts or the main window closes; a stop
// while the bytes are on their way ends their download.
class TalkVoicePlayback : public QObject {
    Q_OBJECT
public:
    using Cancellation = std::shared_ptr<ZazorClient::Cancellation>;
    // Gives an item's bytes; a download started with `cancellation` ends
    // when the item is stopped before they came.
    using Loader = std::function<QCoro::Task<QByteArray>(Cancellation cancellation)>;

    static constexpr int pollMilliseconds = 120;

    static TalkVoicePlayback& shared();

    explicit TalkVoicePlayback(TalkMediaPlayer::Factory factory, QObject* parent = nullptr);
    ~TalkVoicePlayback() override;

    const std::optional<QString>& id() const { return id_; }
    const std::optional<QString>& owner() const { return owner_; }
    const QString& author() const { return author_; }
    bool video() const { return video_; }
    bool playing() const { return playing_; }
    double progress() const { return progress_; }
    double duration() const { return duration_; }
    double speed() const { return speed_; }
    double volume() const { return volume_; }
    // An item is chosen and its bytes are still on their way.
    bool loading() const { return id_.has_value() && !player_; }
    TalkMediaPlayer* player() const { return player_.get(); }
    // The temporary file of the loaded item.
    const std::optional<QString>& file() const { return file_; }

    // Plays an item, or pauses, resumes or cancels the loaded one when it
    // is the same item of the same owner. A video item's file ends in
    // ".mp4", another in `fileExtension`.
    void toggle(const QString& id, const QString& owner, const QString& author, bool video,
                const QString& fileExtension, Loader load, std::function<void()> finish);
    void togglePause();
    // Moves the loaded item by signed seconds; nothing before its length is known.
    void skip(const QString& id, double seconds);
    // Moves the loaded item to a fraction (0 to 1) of its length.
    void seek(const QString& id, double fraction);
    // Stops what plays, deletes its file and forgets the item; safe when
    // nothing plays.
    void stop();
    void setSpeed(double speed);
    void setVolume(double volume);

    // One pass of the progress poll; the timer runs it while an item plays.
    void poll();
    // Where the files played go; the program's private folder (PrivateTemp)
    // by default.
    void setTemporaryFolder(const QString& folder) { folder_ = folder; }

Q_SIGNALS:
    // Any field changed.
    void changed();
    void stopped();

private:
    QCoro::Task<> fetchAndPlay(quint64 generation, Loader load, Cancellation cancellation, bool video,
                               QString fileExtension);

    TalkMediaPlayer::Factory factory_;
    std::optional<QString> id_;
    std::optional<QString> owner_;
    QString author_;
    bool video_ = false;
    bool playing_ = false;
    double progress_ = 0;
    double duration_ = 0;
    double speed_ = 1.0;
    double volume_ = 1.0;
    std::unique_ptr<TalkMediaPlayer> player_;
    std::optional<QString> file_;
    std::function<void()> finish_;
    // Counts started items: a fetch whose number is no longer current was
    // cancelled and leaves the state alone.
    quint64 generation_ = 0;
    // Ends the current item's download; none once its bytes came.
    Cancellation fetching_;
    bool running_ = false;
    QTimer timer_;
    QString folder_;
};
