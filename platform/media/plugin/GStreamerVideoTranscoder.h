#pragma once

#include "platform/media/VideoTranscoder.h"

// Video preparation through GStreamer pipelines: any movie GStreamer can
// decode in, H.264 (OpenH264) and AAC in MPEG-4 out. Each piece of work
// runs its pipeline on a worker thread and watches it every quarter of a
// second for progress and cancellation.
class GStreamerVideoTranscoder final : public VideoTranscoder {
public:
    bool available() const override;
    QCoro::Task<std::optional<double>> duration(QString file) override;
    QCoro::Task<QImage> frame(QString file, double seconds, int maxPixels) override;
    QCoro::Task<> compress(QString source, QString output, Preset preset, Progress progress,
                           CancelFlag cancel) override;
    QCoro::Task<> join(QList<QString> segments, QString output) override;
};
