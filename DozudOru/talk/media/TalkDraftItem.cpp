/*
 * Carries an attachment from its source to a local file ready for upload. The factories create a
 * draft and hand startWork() a coroutine body; runWork() awaits it, turns its end into a phase and
 * a failure text, and resolves the outcome that prepared() waits for. Slow steps run on worker
 * threads, and the draft's fields are set after the coroutine resumes. Each start or cancellation
 * raises generation_, so a body has to check cancelled() after every suspension before it touches
 * the draft.
 */
#include "DozudOru/talk/media/TalkDraftItem.h"

#include "DozudOru/talk/media/TalkMediaPrep.h"
#include "l10n/generated/Talk.h"
#include "platform/files/PrivateTemp.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>
#include <QtCore/QMimeDatabase>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <limits>

using Components::Schemas::AttachmentKind;

namespace talk_draft_item {

AttachmentKind kindOf(const QString& mime)
{
    // SVG is left out on purpose of the image branch: "image/svg+xml" ends as a plain file, as
    // does "application/pdf". The comparison is case-sensitive.
    if (mime.startsWith(QLatin1String("image/")) && mime != QLatin1String("image/svg+xml"))
        return AttachmentKind::image;
    if (mime.startsWith(QLatin1String("video/")))
        return AttachmentKind::video;
    if (mime.startsWith(QLatin1String("audio/")))
        return AttachmentKind::audio;
    return AttachmentKind::file;
}

// Reads a picked photo and converts it; none when either fails.
std::optional<TalkMediaPrep::ConvertedImage> convertPhoto(std::shared_ptr<const TalkDraftItem::PhotoLoader> load)
{
    try {
        return TalkMediaPrep::convertImage((*load)());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The picked movie's file; none when the loader fails.
std::optional<QString> fetchMovie(std::shared_ptr<const TalkDraftItem::MovieLoader> load)
{
    try {
        return (*load)();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// How the compression in prepareVideo ended, held as a value so that one switch after the try
// block settles what becomes of the source file.
enum class VideoOutcome { done, tooBig, cancelled, failed };

}  // namespace talk_draft_item

TalkDraftItem::TalkDraftItem(QString name, QString mime, Kind kind)
    : id_(QUuid::createUuid().toString(QUuid::WithoutBraces)), name_(std::move(name)), mime_(std::move(mime)),
      kind_(kind), phase_(Phase::preparing(0))
{
}

TalkDraftItem::~TalkDraftItem() = default;

std::shared_ptr<TalkDraftItem> TalkDraftItem::readyFile(const QString& path, const QString& name,
                                                        const std::optional<QString>& mime, qint64 size)
{
    const QString type = mime.value_or(QStringLiteral("application/octet-stream"));
    // The work starts in the factories and not in the constructor, because startWork() calls
    // shared_from_this(), which needs an existing shared owner.
    auto draft = std::make_shared<TalkDraftItem>(name, type, talk_draft_item::kindOf(type));
    draft->path_ = path;
    draft->size_ = size;
    // The file can be sent at once, so the draft is ready before its thumbnail exists. When
    // runWork() later sets ready again, assign() sees no change and emits nothing.
    draft->phase_ = Phase::ready();
    if (draft->kind_ == AttachmentKind::image)
        draft->startWork(&TalkDraftItem::loadThumbnail);
    return draft;
}

std::shared_ptr<TalkDraftItem> TalkDraftItem::photo(qint64 limitMb, PhotoLoader load)
{
    auto draft = std::make_shared<TalkDraftItem>(QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"),
                                                 AttachmentKind::image);
    // Shared rather than copied, so the lambda, the coroutine and the worker thread all use one
    // function object and whatever it captured.
    auto loader = std::make_shared<const PhotoLoader>(std::move(load));
    draft->startWork([limitMb, loader](std::shared_ptr<TalkDraftItem> self, quint64 generation) {
        return preparePhoto(std::move(self), generation, limitMb, loader);
    });
    return draft;
}

double TalkDraftItem::progress() const
{
    // Preparing at 0.4 gives 0.2, ready gives 0.5 and uploading at 0.4 gives 0.7. A failed draft
    // falls back to 0.
    switch (phase_.kind) {
    case Phase::Kind::preparing:
        return phase_.fraction * 0.5;
    case Phase::Kind::uploading:
        return 0.5 + phase_.fraction * 0.5;
    case Phase::Kind::ready:
        return 0.5;
    case Phase::Kind::sent:
        return 1.0;
    case Phase::Kind::failed:
        return 0.0;
    }
    return 0.0;
}

// The common path of the setters: changed() is emitted only when the value differs, and after the
// field is written, so a slot reads the new value.
template <class T> void TalkDraftItem::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void TalkDraftItem::setName(const QString& name) { assign(name_, name); }
void TalkDraftItem::setSize(qint64 size) { assign(size_, size); }
void TalkDraftItem::setPath(const std::optional<QString>& path) { assign(path_, path); }
void TalkDraftItem::setThumbnail(const QImage& thumbnail) { assign(thumbnail_, thumbnail); }
void TalkDraftItem::setSeconds(std::optional<double> seconds) { assign(seconds_, seconds); }
void TalkDraftItem::setPhase(const Phase& phase) { assign(phase_, phase); }
void TalkDraftItem::setFailure(const std::optional<QString>& failure) { assign(failure_, failure); }
void TalkDraftItem::setUploadedId(const std::optional<QString>& id) { assign(uploadedId_, id); }

void TalkDraftItem::setPreparingProgress(double p)
{
    // A report can arrive after the phase has moved on; without this test it would pull a ready or
    // failed draft back to preparing.
    if (phase_.kind == Phase::Kind::preparing)
        setPhase(Phase::preparing(p));
}

void TalkDraftItem::setUploadProgress(double p)
{
    if (phase_.kind == Phase::Kind::uploading)
        setPhase(Phase::uploading(p));
}

QCoro::Task<bool> TalkDraftItem::prepared()
{
    // Without any work started, a draft counts as prepared exactly when it has a file.
    if (!work_)
        co_return path_.has_value();
    // A copy, so the wait stays with the work that was current at the call even if startWork()
    // replaces work_ meanwhile.
    const SharedOutcome<bool> work = *work_;
    co_return co_await work;
}

void TalkDraftItem::cancelWork()
{
    // Two signals stop the old work: the new number makes cancelled() true for its coroutine, and
    // the flag reaches code on other threads. The old flag object stays true for whoever holds it,
    // while the next work gets a fresh one. Resolving with false releases those waiting in
    // prepared() without waiting for the old body to end.
    ++generation_;
    cancelFlag_->store(true);
    cancelFlag_ = std::make_shared<std::atomic_bool>(false);
    if (work_)
        work_->resolve(false);
}

void TalkDraftItem::discard()
{
    // Cancelling comes first, so that a body that resumes later finds its generation outdated. The
    // file is deleted whatever its origin, including a path given to readyFile().
    cancelWork();
    if (path_) {
        QFile::remove(*path_);
        setPath(std::nullopt);
    }
}

Components::Schemas::TalkFile TalkDraftItem::previewFile() const
{
    Components::Schemas::TalkFile file;
    // This is the draft's own local id, not uploadedId_.
    file.id = id_;
    file.name = name_;
    file.mime = mime_;
    file.kind = kind_;
    file.size = size_;
    return file;
}

QCoro::Task<QByteArray> TalkDraftItem::contents(std::shared_ptr<TalkDraftItem> item)
{
    // A null item is reported like a draft without a file, with an empty name in the text.
    if (!item || !item->path())
        throw TalkDraftError(L10n::Talk::uploadNotAdded(item ? item->name() : QString()));
    QFile file(*item->path());
    if (!file.open(QIODevice::ReadOnly))
        throw TalkDraftError(L10n::Talk::uploadNotAdded(item->name()));
    QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own; an error halfway would otherwise pass as a
    // shorter file.
    if (file.error() != QFileDevice::NoError)
        throw TalkDraftError(L10n::Talk::uploadNotAdded(item->name()));
    co_return bytes;
}

void TalkDraftItem::fail(quint64 generation, const QString& reason)
{
    if (cancelled(generation))
        return;
    setFailure(reason);
    setPhase(Phase::failed());
}

// Replaces any running work with a new body. Cancelling comes first because it raises the
// generation the body receives: the first start of a draft runs as 1. QCoro tasks start eagerly,
// so the body runs to its first suspension inside the call below, and work_ has to be set before
// that.
void TalkDraftItem::startWork(Body body)
{
    cancelWork();
    SharedOutcome<bool> outcome;
    work_ = outcome;
    // The body is called here, so that no function object has to live in a
    // coroutine's frame.
    QCoro::Task<> work = body(shared_from_this(), generation_);
    runWork(shared_from_this(), std::move(work), generation_, outcome);
}

QCoro::Task<> TalkDraftItem::runWork(std::shared_ptr<TalkDraftItem> self, QCoro::Task<> work, quint64 generation,
                                     SharedOutcome<bool> outcome)
{
    bool ready = false;
    // TalkCancelled needs its own handler ahead of std::exception, from which it derives;
    // otherwise a cancellation would be shown as a failure. It leaves phase and failure text as
    // they are.
    try {
        co_await std::move(work);
        // A body that reported through fail() returns normally, so the phase has to be tested or
        // ready would overwrite the failure.
        if (!self->cancelled(generation) && self->phase_.kind != Phase::Kind::failed) {
            self->setPhase(Phase::ready());
            ready = true;
        }
    } catch (const TalkCancelled&) {
    } catch (const TalkDraftError& error) {
        if (!self->cancelled(generation)) {
            self->setFailure(error.reason);
            self->setPhase(Phase::failed());
        }
    } catch (const std::exception&) {
        if (!self->cancelled(generation)) {
            self->setFailure(L10n::Talk::uploadNotAdded(self->name_));
            self->setPhase(Phase::failed());
        }
    }
    // Reached after success, failure and cancellation alike, so nobody stays waiting in
    // prepared().
    outcome.resolve(ready);
}

QCoro::Task<> TalkDraftItem::preparePhoto(std::shared_ptr<TalkDraftItem> self, quint64 generation, qint64 limitMb,
                                          std::shared_ptr<const PhotoLoader> load)
{
    // Reading and converting run on a worker thread; a read failure comes
    // back as "not added".
    // The future is a named local: g++ 12 destroys a temporary made inside
    // a co_await expression twice.
    QFuture<std::optional<TalkMediaPrep::ConvertedImage>> conversion =
        QtConcurrent::run(talk_draft_item::convertPhoto, load);
    const std::optional<TalkMediaPrep::ConvertedImage> converted = co_await conversion;
    if (self->cancelled(generation))
        co_return;
    if (!converted) {
        self->fail(generation, L10n::Talk::uploadNotAdded(self->name_));
        co_return;
    }
    // Set before the size check, so a photo refused as too big still shows its picture.
    self->setThumbnail(converted->thumbnail);
    // A photo of exactly the limit passes; one byte more is refused.
    if (converted->jpeg.size() > TalkMediaPrep::limitBytes(limitMb)) {
        self->fail(generation, L10n::Talk::uploadTooBig({self->name_, QString::number(limitMb)}));
        co_return;
    }
    const QString path = TalkMediaPrep::temporaryJpegPath();
    if (path.isEmpty() || !PrivateTemp::write(path, converted->jpeg)) {
        self->fail(generation, L10n::Talk::uploadNotAdded(self->name_));
        co_return;
    }
    self->setPath(path);
    self->setSize(converted->jpeg.size());
}

std::shared_ptr<TalkDraftItem> TalkDraftItem::video(qint64 limitMb, MovieLoader load,
                                                    std::shared_ptr<VideoTranscoder> transcoder)
{
    auto draft = std::make_shared<TalkDraftItem>(QStringLiteral("video.mp4"), QStringLiteral("video/mp4"),
                                                 AttachmentKind::video);
    auto loader = std::make_shared<const MovieLoader>(std::move(load));
    if (!transcoder)
        transcoder = TalkMediaPrep::sharedTranscoder();
    draft->startWork([limitMb, loader, transcoder](std::shared_ptr<TalkDraftItem> self, quint64 generation) {
        return prepareVideo(std::move(self), generation, limitMb, loader, transcoder);
    });
    return draft;
}

QCoro::Task<> TalkDraftItem::prepareVideo(std::shared_ptr<TalkDraftItem> self, quint64 generation, qint64 limitMb,
                                          std::shared_ptr<const MovieLoader> load,
                                          std::shared_ptr<VideoTranscoder> transcoder)
{
    // A named future, as in preparePhoto.
    QFuture<std::optional<QString>> fetching = QtConcurrent::run(talk_draft_item::fetchMovie, load);
    const std::optional<QString> source = co_await fetching;
    if (!source) {
        self->fail(generation, L10n::Talk::uploadNotAdded(self->name_));
        co_return;
    }
    // From here the source is the draft's: every way out that does not send
    // it deletes it.
    if (self->cancelled(generation)) {
        QFile::remove(*source);
        co_return;
    }
    const TalkMediaPrep::VideoPoster poster = co_await TalkMediaPrep::videoThumbnail(transcoder, *source);
    if (self->cancelled(generation)) {
        QFile::remove(*source);
        co_return;
    }
    self->setThumbnail(poster.image);
    self->setSeconds(poster.seconds);

    // Progress arrives on a worker thread and is applied on the main thread,
    // where a report for a draft that moved on is dropped.
    const std::weak_ptr<TalkDraftItem> weak = self;
    // Only a weak pointer is captured, so reports do not prolong the draft's life. It is locked
    // twice: on the reporting thread to post the call, and again when the queued call runs, since
    // the draft may be gone by then.
    const VideoTranscoder::Progress progress = [weak](double fraction) {
        const std::shared_ptr<TalkDraftItem> draft = weak.lock();
        if (!draft)
            return;
        QMetaObject::invokeMethod(
            draft.get(),
            [weak, fraction] {
                if (const std::shared_ptr<TalkDraftItem> held = weak.lock())
                    held->setPreparingProgress(fraction);
            },
            Qt::QueuedConnection);
    };
    const qint64 limit = TalkMediaPrep::limitBytes(limitMb);
    using Outcome = talk_draft_item::VideoOutcome;
    Outcome outcome = Outcome::done;
    QString output;
    try {
        // The flag has to be read here, before the next suspension: after one, cancelWork() may
        // have put another flag in cancelFlag_.
        output = co_await TalkMediaPrep::compressVideo(transcoder, *source, limit, progress, self->cancelFlag_);
    } catch (const TalkMediaPrep::TooBig&) {
        outcome = Outcome::tooBig;
    } catch (const VideoTranscoder::Cancelled&) {
        outcome = Outcome::cancelled;
    } catch (const std::exception&) {
        outcome = Outcome::failed;
    }
    // Cancellation can come when the compression has already succeeded. The output then belongs to
    // no draft and is deleted here; the source follows in the switch.
    if (outcome == Outcome::done && self->cancelled(generation)) {
        QFile::remove(output);
        outcome = Outcome::cancelled;
    }
    switch (outcome) {
    case Outcome::done:
        self->setPath(output);
        self->setSize(QFileInfo(output).size());
        QFile::remove(*source);
        break;
    case Outcome::tooBig:
        QFile::remove(*source);
        self->fail(generation, L10n::Talk::uploadVideoTooBig(QString::number(limitMb)));
        break;
    case Outcome::cancelled:
        QFile::remove(*source);
        // Thrown rather than returned, so that runWork() does not go on to mark the draft ready.
        throw TalkCancelled();
    case Outcome::failed:
        self->adoptSource(generation, *source, limitMb);
        break;
    }
}

void TalkDraftItem::adoptSource(quint64 generation, const QString& source, qint64 limitMb)
{
    const QFileInfo info(source);
    // A missing source gets the largest possible size, so the single comparison below turns it
    // away too.
    const qint64 size = info.exists() ? info.size() : std::numeric_limits<qint64>::max();
    if (size > TalkMediaPrep::limitBytes(limitMb)) {
        QFile::remove(source);
        fail(generation, L10n::Talk::uploadTooBig({name_, QString::number(limitMb)}));
        return;
    }
    const QString extension = info.suffix();
    // A source "clip.mkv" is sent as "video.mkv"; one without an extension becomes "video.mov"
    // with type "video/quicktime".
    setName(QStringLiteral("video.") + (extension.isEmpty() ? QStringLiteral("mov") : extension));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("video.") + extension, QMimeDatabase::MatchExtension);
    // For an extension it does not know, Qt returns the default type, "application/octet-stream",
    // which would hide that this is a video.
    const bool known = !extension.isEmpty() && type.isValid() && !type.isDefault();
    // Written without a setter and so without a signal; the changed() from setPath() below
    // announces it.
    mime_ = known ? type.name() : QStringLiteral("video/quicktime");
    setPath(source);
    setSize(size);
}

QCoro::Task<> TalkDraftItem::loadThumbnail(std::shared_ptr<TalkDraftItem> self, quint64 generation)
{
    QFile file(self->path_.value_or(QString()));
    // No thumbnail is not a failure: returning normally leaves the draft ready to send.
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    const QByteArray bytes = file.readAll();
    // A named future, as in preparePhoto.
    QFuture<QImage> shrinking = QtConcurrent::run(TalkMediaPrep::thumbnail, bytes, TalkMediaPrep::thumbnailMaxPixels);
    const QImage small = co_await shrinking;
    if (!self->cancelled(generation))
        self->setThumbnail(small);
}
