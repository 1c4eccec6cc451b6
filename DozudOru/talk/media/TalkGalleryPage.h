#pragma once

#include "DozudOru/talk/media/TalkGalleryRules.h"
#include "api/client/ZazorClient.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class MediaPlayer;
class QStackedLayout;
class QLabel;
class TalkVideoPane;
class TalkZoomImage;

// One file of the gallery: a spinner while it loads (pictures from the
// memory cache first, bytes from the account's file store, then the
// service), then the zoomable picture or the playing video with its pause
// and position, or the failure with Retry. A video plays from a private
// temporary copy, deleted with the page, and pauses while the page is out
// of sight; one that cannot be played shows the failure.
class TalkGalleryPage : public QWidget {
    Q_OBJECT
public:
    TalkGalleryPage(TalkGalleryRules::Item item, ZazorClient client, QWidget* parent = nullptr);
    ~TalkGalleryPage() override;

    enum class State { loading, image, video, failed };
    State state() const { return state_; }
    const std::optional<QString>& localCopy() const { return local_; }
    TalkZoomImage* zoomImage() const { return zoom_; }
    MediaPlayer* player() const { return player_; }
    void retry();
    void load();

Q_SIGNALS:
    void zoomedChanged(bool zoomed);
    void tapped();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    static QCoro::Task<> run(QPointer<TalkGalleryPage> self, int attempt);
    void showImage(const QImage& image);
    void playCopy(const QByteArray& bytes);
    // The player could not play the copy: it goes with its copy and frame.
    void dropVideo();
    void setState(State state);

    TalkGalleryRules::Item item_;
    ZazorClient client_;
    State state_ = State::loading;
    int attempt_ = 0;
    std::optional<QString> local_;
    QStackedLayout* stack_;
    QWidget* failedView_ = nullptr;
    TalkVideoPane* frame_ = nullptr;
    TalkZoomImage* zoom_ = nullptr;
    MediaPlayer* player_ = nullptr;
};
