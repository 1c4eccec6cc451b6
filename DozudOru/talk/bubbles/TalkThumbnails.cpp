/*
 * Turns attachments into images on demand. request drops kinds without a picture, cached keys and
 * keys already in flight; load then fetches the bytes and decodes them, or has poster play a
 * temporary copy of a video for one frame. A usable image goes to the store callback before the
 * loaded signal. loading_ holds the keys in flight, and a key leaves it after failure as well as
 * success, which is what makes another try possible.
 */
#include "DozudOru/talk/bubbles/TalkThumbnails.h"

#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"

#include "platform/async/SharedOutcome.h"
#include "platform/files/PrivateTemp.h"
#include "platform/media/MediaPlayer.h"
#include "api/talk/TalkFileStore.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <chrono>

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;

namespace talk_thumbnails {

constexpr int posterSide = 400;
constexpr qint64 posterAtMs = 100;
constexpr std::chrono::seconds posterWait{5};

// Plays a video file silently until its first picture at or after the
// poster time, and settles `outcome` with it (a null image on a failure or
// after a wait of five seconds; at once without the media module).
class PosterGrab : public QObject {
public:
    PosterGrab(const QString& path, SharedOutcome<QImage> outcome)
        : player_(MediaPlayer::Options{.sound = false, .pictures = true}), outcome_(std::move(outcome))
    {
        connect(&player_, &MediaPlayer::frameChanged, this, [this](const QImage& frame, qint64 startMicroseconds) {
            // The tolerance of 50 ms accepts frames from 50 ms on: one starting at 40000 µs is
            // skipped, one at 60000 µs is taken. A frame with a negative start time is taken as it
            // comes.
            if (!frame.isNull() && (startMicroseconds < 0 || startMicroseconds / 1000 >= posterAtMs - 50))
                finish(frame);
        });
        connect(&player_, &MediaPlayer::errorOccurred, this, [this] { finish({}); });
        connect(&player_, &MediaPlayer::statusChanged, this, [this](MediaPlayer::Status status) {
            if (status == MediaPlayer::Status::loaded) {
                player_.seek(posterAtMs);
                player_.play();
            } else if (status == MediaPlayer::Status::invalid || status == MediaPlayer::Status::ended) {
                finish({});
            }
        });
        QTimer::singleShot(posterWait, this, [this] { finish({}); });
        // Set last, so that the handlers and the time limit are in place before the player can
        // report anything.
        player_.setSource(QUrl::fromLocalFile(path));
    }

private:
    void finish(const QImage& image)
    {
        // A frame, an error, the end of the file and the timeout can all arrive for one grab; the
        // first to settle the outcome wins.
        if (outcome_.isSettled())
            return;
        player_.stop();
        outcome_.resolve(image);
    }

    MediaPlayer player_;
    SharedOutcome<QImage> outcome_;
};

}  // namespace talk_thumbnails

TalkThumbnails::TalkThumbnails(ZazorClient client, Lookup lookup, Store store, QObject* parent)
    : QObject(parent), client_(std::move(client)), lookup_(std::move(lookup)), store_(std::move(store))
{
}

void TalkThumbnails::request(const QString& messageId, const TalkFile& file)
{
    if (file.kind == AttachmentKind::audio || file.kind == AttachmentKind::file)
        return;
    const QString key = TalkBubbleLayout::imageKey(file);
    // Without a lookup callback just the keys in flight are checked, so a file that has finished
    // loading is fetched again on request.
    if (loading_.contains(key) || (lookup_ && !lookup_(key).isNull()))
        return;
    loading_.insert(key);
    load(messageId, file, key);
}

// The parameters are taken by value because the caller's references may be gone when the coroutine
// resumes.
QCoro::Task<> TalkThumbnails::load(QString messageId, TalkFile file, QString key)
{
    // The object can be destroyed during either wait, so this pointer is tested after each one
    // before a member is used.
    const QPointer<TalkThumbnails> self(this);
    QByteArray bytes;
    try {
        bytes = co_await TalkFileStore::cachedTalkFile(client_, messageId, file.id);
    } catch (const std::exception&) {
        // The placeholder stays; the next request tries again.
    }
    if (!self)
        co_return;
    QImage image;
    if (!bytes.isEmpty()) {
        if (file.kind == AttachmentKind::image)
            image = QImage::fromData(bytes);
        else
            image = co_await poster(bytes);
    }
    if (!self)
        co_return;
    // Comes before the null check; otherwise a failed key would stay in the set and block later
    // requests.
    loading_.remove(key);
    if (image.isNull())
        co_return;
    // Stored before the signal, so that rows repainting on it can already find the image.
    if (store_)
        store_(key, image);
    Q_EMIT loaded(key);
}

QCoro::Task<QImage> TalkThumbnails::poster(QByteArray bytes)
{
    const QString path = PrivateTemp::newPath(QStringLiteral("poster-"), QStringLiteral(".mp4"));
    if (path.isEmpty())
        co_return QImage();
    if (!PrivateTemp::write(path, bytes)) {
        // A failed write may still have left a partial file behind.
        QFile::remove(path);
        co_return QImage();
    }
    SharedOutcome<QImage> outcome;
    auto* grab = new talk_thumbnails::PosterGrab(path, outcome);
    const QImage frame = co_await outcome;
    // Deletion is deferred because this coroutine may be resumed from within the grab's own signal
    // handler.
    grab->deleteLater();
    QFile::remove(path);
    if (frame.isNull())
        co_return QImage();
    // The longer side becomes 400: a frame of 1920 × 1080 turns into 400 × 225, and a smaller one
    // of 200 × 100 grows to 400 × 200.
    co_return frame.scaled(talk_thumbnails::posterSide, talk_thumbnails::posterSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
}

