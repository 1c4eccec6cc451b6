/*
 * Collects fed samples between start and stop, up to a byte limit worked out from the seconds
 * allowed.
 */
#include "testing/InMemoryAudioRecorder.h"

bool InMemoryAudioRecorder::start(int limitSeconds)
{
    if (!hasInput || recording_ || limitSeconds < 1)
        return false;
    recording_ = true;
    limitBytes_ = qint64(limitSeconds) * bytesPerSecond;
    samples_.clear();
    return true;
}

QByteArray InMemoryAudioRecorder::stop()
{
    recording_ = false;
    return std::exchange(samples_, {});
}

void InMemoryAudioRecorder::feed(const QByteArray& pcm)
{
    if (!recording_)
        return;
    // With 20 bytes of room left, 30 fed bytes add 20.
    const QByteArray taken = pcm.left(limitBytes_ - samples_.size());
    samples_.append(taken);
    Q_EMIT samplesArrived(taken);
    Q_EMIT levelChanged(meterLevel(taken));
    if (samples_.size() >= limitBytes_) {
        // Cleared before the signal, while the samples stay for stop() to take.
        recording_ = false;
        Q_EMIT limitReached();
    }
}
