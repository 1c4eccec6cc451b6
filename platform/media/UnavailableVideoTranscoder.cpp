/*
 * Answers every read with an empty value and fails the work; callers get the same awaitable
 * results as from a working transcoder.
 */
#include "platform/media/UnavailableVideoTranscoder.h"

bool UnavailableVideoTranscoder::available() const
{
    return false;
}

QCoro::Task<std::optional<double>> UnavailableVideoTranscoder::duration(QString)
{
    co_return std::nullopt;
}

QCoro::Task<QImage> UnavailableVideoTranscoder::frame(QString, double, int)
{
    co_return QImage();
}

QCoro::Task<> UnavailableVideoTranscoder::compress(QString, QString, Preset, Progress, CancelFlag)
{
    throw Failed();
    // Makes the function a coroutine, so Failed is rethrown when the task is awaited.
    co_return;
}

QCoro::Task<> UnavailableVideoTranscoder::join(QList<QString>, QString)
{
    throw Failed();
    co_return;
}
