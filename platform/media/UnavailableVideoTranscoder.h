#pragma once

#include "platform/media/VideoTranscoder.h"

// Stands in when the transcoding module cannot be loaded: nothing can be
// read, and every piece of work fails.
class UnavailableVideoTranscoder final : public VideoTranscoder {
public:
    bool available() const override;
    QCoro::Task<std::optional<double>> duration(QString file) override;
    QCoro::Task<QImage> frame(QString file, double seconds, int maxPixels) override;
    QCoro::Task<> compress(QString source, QString output, Preset preset, Progress progress,
                           CancelFlag cancel) override;
    QCoro::Task<> join(QList<QString> segments, QString output) override;
};
