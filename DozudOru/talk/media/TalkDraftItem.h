#pragma once

#include "api/schema/Schemas/AttachmentKind.h"
#include "api/schema/Schemas/TalkFile.h"
#include "platform/async/SharedOutcome.h"
#include "platform/media/VideoTranscoder.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtGui/QImage>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// A user-facing reason why an attachment was not added or not sent.
struct TalkDraftError : std::exception {
    explicit TalkDraftError(QString reason) : reason(std::move(reason)) {}
    const char* what() const noexcept override { return "attachment draft failed"; }
    QString reason;
};

// One file, photo or video added to a chat message. It prepares itself at
// once (a photo is re-encoded as JPEG) and then goes through the upload of
// the pending send that holds it. Lives on the main thread; owned through
// shared pointers so that running work keeps it alive.
class TalkDraftItem : public QObject, public std::enable_shared_from_this<TalkDraftItem> {
    Q_OBJECT
public:
    struct Phase {
        enum class Kind { preparing, uploading, ready, sent, failed };
        Kind kind = Kind::preparing;
        double fraction = 0;

        static Phase preparing(double p) { return {Kind::preparing, p}; }
        static Phase uploading(double p) { return {Kind::uploading, p}; }
        static Phase ready() { return {Kind::ready, 0}; }
        static Phase sent() { return {Kind::sent, 0}; }
        static Phase failed() { return {Kind::failed, 0}; }
        bool operator==(const Phase&) const = default;
    };

    using Kind = Components::Schemas::AttachmentKind;
    // Reads the photo's bytes; runs on a worker thread and may throw.
    using PhotoLoader = std::function<QByteArray()>;
    // Yields a local movie file, which the draft owns from then on; runs on
    // a worker thread and may throw.
    using MovieLoader = std::function<QString()>;

    TalkDraftItem(QString name, QString mime, Kind kind);
    ~TalkDraftItem() override;

    // A local file that needs no conversion; an image gets a thumbnail.
    static std::shared_ptr<TalkDraftItem> readyFile(const QString& path, const QString& name,
                                                    const std::optional<QString>& mime, qint64 size);
    // A photo whose bytes `load` yields, re-encoded as "photo.jpg".
    static std::shared_ptr<TalkDraftItem> photo(qint64 limitMb, PhotoLoader load);
    // A movie re-encoded as "video.mp4" under the limit; the movie itself
    // when it cannot be re-encoded but fits.
    static std::shared_ptr<TalkDraftItem> video(qint64 limitMb, MovieLoader load,
                                                std::shared_ptr<VideoTranscoder> transcoder = nullptr);

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }
    const QString& mime() const { return mime_; }
    Kind kind() const { return kind_; }
    qint64 size() const { return size_; }
    const std::optional<QString>& path() const { return path_; }
    const QImage& thumbnail() const { return thumbnail_; }
    const std::optional<double>& seconds() const { return seconds_; }
    const Phase& phase() const { return phase_; }
    const std::optional<QString>& failure() const { return failure_; }
    const std::optional<QString>& uploadedId() const { return uploadedId_; }
    // Preparation fills the first half, the upload the second.
    double progress() const;

    void setName(const QString& name);
    void setSize(qint64 size);
    void setPath(const std::optional<QString>& path);
    void setThumbnail(const QImage& thumbnail);
    void setSeconds(std::optional<double> seconds);
    void setPhase(const Phase& phase);
    void setFailure(const std::optional<QString>& failure);
    void setUploadedId(const std::optional<QString>& id);
    void setPreparingProgress(double p);
    void setUploadProgress(double p);

    // Waits for the preparation; true when a file is ready to upload.
    QCoro::Task<bool> prepared();
    // Stops the preparation and deletes the draft's file.
    void discard();
    // Stops the preparation without touching the file.
    void cancelWork();
    Components::Schemas::TalkFile previewFile() const;
    // The whole local file, for the preview of a waiting attachment; throws
    // TalkDraftError when the draft has no file or it cannot be read.
    static QCoro::Task<QByteArray> contents(std::shared_ptr<TalkDraftItem> item);

    // Runs a preparation body and turns its outcome into phase and failure.
    using Body = std::function<QCoro::Task<>(std::shared_ptr<TalkDraftItem>, quint64 generation)>;
    void startWork(Body body);
    // Whether work started as `generation` was cancelled since.
    bool cancelled(quint64 generation) const { return generation != generation_; }
    // Ends the preparation started as `generation` with a failure text;
    // bodies report their failures this way rather than by throwing.
    void fail(quint64 generation, const QString& reason);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> runWork(std::shared_ptr<TalkDraftItem> self, QCoro::Task<> work, quint64 generation,
                                 SharedOutcome<bool> outcome);
    static QCoro::Task<> preparePhoto(std::shared_ptr<TalkDraftItem> self, quint64 generation, qint64 limitMb,
                                      std::shared_ptr<const PhotoLoader> load);
    static QCoro::Task<> loadThumbnail(std::shared_ptr<TalkDraftItem> self, quint64 generation);
    static QCoro::Task<> prepareVideo(std::shared_ptr<TalkDraftItem> self, quint64 generation, qint64 limitMb,
                                      std::shared_ptr<const MovieLoader> load,
                                      std::shared_ptr<VideoTranscoder> transcoder);
    // Sends the source itself when it fits; otherwise the failure text.
    void adoptSource(quint64 generation, const QString& source, qint64 limitMb);
    template <class T> void assign(T& field, const T& value);

    QString id_;
    QString name_;
    QString mime_;
    Kind kind_;
    qint64 size_ = 0;
    std::optional<QString> path_;
    QImage thumbnail_;
    std::optional<double> seconds_;
    Phase phase_;
    std::optional<QString> failure_;
    std::optional<QString> uploadedId_;
    std::optional<SharedOutcome<bool>> work_;
    quint64 generation_ = 0;
    // Set when the running work is cancelled, for work on other threads.
    VideoTranscoder::CancelFlag cancelFlag_ = std::make_shared<std::atomic_bool>(false);
};

// Thrown inside preparation and upload work that was cancelled.
struct TalkCancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};
