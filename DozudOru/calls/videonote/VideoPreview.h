#pragma once

#include "DozudOru/talk/bubbles/TalkMediaPlayer.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QPixmap>

#include <functional>
#include <memory>

class TalkCallRoundButton;

// One video in a 16:9 frame with rounded corners: a large play and pause
// control over the picture, a mute switch in the corner and, when the video
// cannot load, a line that offers to try again. It makes its own player
// each time it comes on screen and lets it go when it leaves; a video that
// starts by itself starts muted, one that waits for a click plays with
// sound. At the end it shows the first frame again, paused.
class VideoPreview : public Screen {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<TalkMediaPlayer>(const QUrl& source)>;

    static constexpr int pollMilliseconds = 120;

    static Factory qtFactory();

    VideoPreview(QUrl url, bool autoPlay, QWidget* parent = nullptr, Factory factory = qtFactory());
    ~VideoPreview() override;

    TalkMediaPlayer* player() const { return player_.get(); }
    bool playing() const { return playing_; }
    bool muted() const { return muted_; }
    bool failed() const { return failed_; }

    // The big button: pause, retry with a new player, or play.
    void togglePlay();
    void toggleMute();
    // Follows the player: whether it runs, failed, or reached its end.
    void poll();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {480, 270}; }

protected:
    void appear() override;
    void disappear() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makePlayer();
    void setPlaying(bool playing);
    void refresh();
    // The play or pause symbol over its shadow, at this screen scale.
    const QPixmap& controlPicture(qreal scale);

    QUrl url_;
    bool autoPlay_;
    Factory factory_;
    std::unique_ptr<TalkMediaPlayer> player_;
    bool playing_ = false;
    bool muted_ = true;
    bool failed_ = false;
    QTimer poll_;
    TalkCallRoundButton* mute_;
    QPixmap controlPicture_;
    QString controlSymbol_;
};
