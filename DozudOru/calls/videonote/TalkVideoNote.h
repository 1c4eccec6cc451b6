#pragma once

#include "DozudOru/talk/bubbles/TalkMediaPlayer.h"
#include "design-system/ui/Screen.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <optional>

class TalkVoicePlayback;

// A round video message inside a bubble: the poster (or a camera symbol)
// in a circle filling the note's square, the video itself playing silently in a loop while the note
// is on screen, and, while the shared player holds this message, the shared
// player's picture with a ring of its progress. A click hands the message
// to the host's play action, which plays it with sound. The working copy of
// the video exists only while the note is on screen.
class TalkVideoNote : public Screen {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<QByteArray>()>;
    // The still picture of a local video file, at most 480 × 480 pixels.
    using PosterMaker = std::function<QCoro::Task<QImage>(QString file)>;

    struct Source {
        QString messageId;
        QString fileId;
        Loader load;
    };

    // What the circle shows over the poster.
    enum class Picture { none, own, shared };

    static constexpr int maxDiameter = 260;

    // The note's side in a container `width` wide: at most 260, at most 70 %
    // of the width, leaving at least 120 free; 0 at 120 or less.
    static int diameter(int width);
    static PosterMaker defaultPosterMaker();

    TalkVideoNote(Source source, TalkVoicePlayback& playback, bool showActiveVideo, std::function<void()> play,
                  QString badge, QWidget* parent = nullptr,
                  TalkMediaPlayer::Factory factory = TalkMediaPlayer::qtFactory(),
                  PosterMaker posterMaker = defaultPosterMaker());
    ~TalkVideoNote() override;

    // The shared player holds this message.
    bool active() const;
    Picture picture() const;
    const QString& fileId() const { return source_.fileId; }
    const std::optional<QString>& local() const { return local_; }
    const QImage& poster() const { return poster_; }
    TalkMediaPlayer* ownPlayer() const { return player_.get(); }
    // Whether the own loop runs now.
    bool looping() const;

    void setFileId(const QString& fileId);
    // A still picture known beforehand (the device's cache); one the note
    // already holds is kept.
    void setPoster(const QImage& poster);
    void setShowActiveVideo(bool show);
    // Under reduced motion the own loop stands on its poster.
    bool reducesMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return diameter(width); }
    QSize sizeHint() const override;

protected:
    void disappear() override;
    void paintEvent(QPaintEvent* event) override;
    // The note takes the press: a list it lies on starts no press of its
    // own (a drag, a selection) whose release it would never see.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> loadPreview();
    void playbackChanged();
    void startOwn();
    void keepLooping();
    QRectF circle() const;

    Source source_;
    TalkVoicePlayback& playback_;
    bool showActiveVideo_;
    std::function<void()> play_;
    QString badge_;
    TalkMediaPlayer::Factory factory_;
    PosterMaker posterMaker_;
    bool reduceMotion_ = false;
    bool wasActive_ = false;
    std::optional<QString> local_;
    std::unique_ptr<TalkMediaPlayer> player_;
    QImage poster_;
    QTimer loop_;
    QPointer<TalkMediaPlayer> sharedPlayer_;
};
