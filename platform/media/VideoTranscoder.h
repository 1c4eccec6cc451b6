#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Video preparation for chats: re-encoding a movie as H.264 and AAC in an
// MPEG-4 file no larger than a preset's frame, reading a movie's length and
// a still picture of it, and joining recorded segments into one movie.
class VideoTranscoder {
public:
    struct Preset {
        // The frame the picture is scaled to fit, keeping its shape; a
        // smaller picture keeps its size.
        int maxWidth = 0;
        int maxHeight = 0;
        int videoBitsPerSecond = 0;
        int audioBitsPerSecond = 0;

        bool operator==(const Preset&) const = default;
    };

    // 1280×720, 960×540 and a medium 640×360, in that order.
    static const QList<Preset>& presets();

    // The work was cancelled through its flag; no output is left.
    struct Cancelled : std::exception {
        const char* what() const noexcept override { return "video work cancelled"; }
    };
    // The movie could not be read or written; no output is left.
    struct Failed : std::exception {
        const char* what() const noexcept override { return "video work failed"; }
    };

    // Fractions from 0 to 1, reported from a worker thread.
    using Progress = std::function<void(double)>;
    using CancelFlag = std::shared_ptr<std::atomic_bool>;

    virtual ~VideoTranscoder() = default;

    // Whether this machine can re-encode at all (its encoders exist).
    virtual bool available() const = 0;
    // The length in seconds; none when the file cannot be read.
    virtual QCoro::Task<std::optional<double>> duration(QString file) = 0;
    // The picture at `seconds`, no side longer than maxPixels, the
    // recorded orientation applied; null when none can be read.
    virtual QCoro::Task<QImage> frame(QString file, double seconds, int maxPixels) = 0;
    // Writes `output`; throws Cancelled or Failed.
    virtual QCoro::Task<> compress(QString source, QString output, Preset preset, Progress progress,
                                   CancelFlag cancel) = 0;
    // Plays the segments back to back into `output` (the first segment's
    // frame size); a segment without a picture is skipped. Each segment's
    // sound stays under its own picture: cut where it runs past it, silent
    // where the segment has none. Throws Failed when no segment has a
    // picture.
    virtual QCoro::Task<> join(QList<QString> segments, QString output) = 0;
};
