/*
 * Resamples audio to 16 kHz mono with a polyphase filter. The constructor designs the coefficients
 * from the input rate; push() mixes frames down into input_, and produce() computes each output
 * whose newest input sample has arrived. Positions are absolute sample numbers that run on across
 * chunks, with base_ tying them to the front of input_, so the way the input is cut into chunks
 * does not change the result. finish() pads with silence, trims the output to its exact length and
 * closes the converter.
 */
#include "platform/audio/SpeechAudioConverter.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace speech_audio_converter {

constexpr double attenuationDb = 80.0;
constexpr double passHz = 7000.0;
constexpr double stopHz = 8000.0;

// The zeroth-order modified Bessel function of the first kind, by its series.
double besselI0(double x)
{
    // Each term is the one before times (x / 2k)², which avoids large factorials; the loop ends
    // once a term is negligible against the sum.
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-12)
            break;
    }
    return sum;
}

double sinc(double x)
{
    // The limit at zero, where the quotient below would be 0 / 0.
    if (std::abs(x) < 1e-12)
        return 1.0;
    return std::sin(M_PI * x) / (M_PI * x);
}

float sampleAt(const char* frame, AudioFormat::Sample format, int channel)
{
    switch (format) {
    case AudioFormat::Sample::uint8:
        // Unsigned samples have their silence at 128: 0 becomes -1, 128 becomes 0 and 255 about
        // 0.992.
        return (float(quint8(frame[channel])) - 128.0f) / 128.0f;
    case AudioFormat::Sample::int16:
        return float(qFromLittleEndian<qint16>(frame + 2 * channel)) / 32768.0f;
    case AudioFormat::Sample::int32:
        return float(double(qFromLittleEndian<qint32>(frame + 4 * channel)) / 2147483648.0);
    case AudioFormat::Sample::float32: {
        float value = 0;
        std::memcpy(&value, frame + 4 * channel, sizeof value);
        return value;
    }
    default:
        return 0;
    }
}

}  // namespace speech_audio_converter

SpeechAudioConverter::SpeechAudioConverter(const AudioFormat& from) : from_(from)
{
    using namespace speech_audio_converter;
    const int rate = from.sampleRate;
    valid_ = rate > 0 && from.channels > 0 && from.sample != AudioFormat::Sample::unknown;
    if (!valid_)
        return;
    // 48000 Hz has the common divisor 16000, so up 1 and down 3; 44100 Hz has 100, so up 160 and
    // down 441.
    const int common = std::gcd(outputRate, rate);
    up_ = outputRate / common;
    down_ = rate / common;

    // The prototype runs at rate × up; its band edges never pass the
    // input's own Nyquist frequency.
    const double stop = std::min(stopHz, rate / 2.0);
    // An input of 8000 Hz stops at 4000 Hz and passes up to 3500; from 16000 Hz on the edges are
    // 8000 and 7000.
    const double pass = std::min(passHz, stop * 0.875);
    const double cutoff = (pass + stop) / 2.0;
    const double upsampled = double(rate) * up_;
    const double transition = 2.0 * M_PI * (stop - pass) / rate;
    // Kaiser's length estimate. The transition is in radians per input sample, so the result is
    // the taps of one phase. At 48000 Hz it is 242; with one phase, the odd length below is then
    // 241 and the delay 120.
    tapsPerPhase_ = int(std::ceil((attenuationDb - 8.0) / (2.285 * transition))) + 1;
    // An odd length puts the centre on a sample: the delay is exact.
    int length = tapsPerPhase_ * up_;
    if (length % 2 == 0)
        --length;
    const qint64 centre = (length - 1) / 2;
    delay_ = centre;
    // Kaiser's shape formula for attenuations above 50 dB; 80 dB gives about 7.86.
    const double beta = 0.1102 * (attenuationDb - 8.7);
    const double windowNorm = besselI0(beta);
    std::vector<double> prototype(size_t(tapsPerPhase_) * up_, 0.0);
    double sum = 0;
    for (int k = 0; k < length; ++k) {
        const double t = double(k - centre);
        const double r = t / double(centre);
        // The max keeps a rounding error at the window's ends from putting a negative number under
        // the root.
        const double window = besselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / windowNorm;
        prototype[size_t(k)] = 2.0 * cutoff / upsampled * sinc(2.0 * cutoff * t / upsampled) * window;
        sum += prototype[size_t(k)];
    }
    // Each phase passes a constant at unit gain.
    const double gain = double(up_) / sum;
    // Phase-major, each phase's taps reversed, so that an output is a
    // forward dot product over the input.
    taps_.assign(prototype.size(), 0.0f);
    for (int phase = 0; phase < up_; ++phase) {
        for (int j = 0; j < tapsPerPhase_; ++j)
            taps_[size_t(phase) * tapsPerPhase_ + size_t(tapsPerPhase_ - 1 - j)] =
                float(prototype[size_t(phase) + size_t(j) * up_] * gain);
    }
    // Silence before the first sample, so that every dot product reads
    // only stored samples.
    input_.assign(size_t(tapsPerPhase_ - 1), 0.0f);
    // Input sample 0 thus sits at index tapsPerPhase_ - 1, and negative numbers name the silence
    // before it.
    base_ = -(tapsPerPhase_ - 1);
}

QByteArray SpeechAudioConverter::push(const QByteArray& frames)
{
    if (!valid_ || finished_)
        return {};
    appendMono(frames);
    return produce(inputFrames_);
}

QByteArray SpeechAudioConverter::finish()
{
    if (!valid_ || finished_)
        return {};
    finished_ = true;
    // Silence after the last sample lets the filter's tail out.
    const qint64 total = inputFrames_;
    // The delay measured in input samples plus one phase's taps: enough for the last wanted output
    // to find its newest sample.
    input_.insert(input_.end(), size_t(tapsPerPhase_ + delay_ / up_ + 2), 0.0f);
    inputFrames_ += tapsPerPhase_ + delay_ / up_ + 2;
    // Rounds up: 1000 frames at 48000 Hz give (1000 + 2) / 3 = 334 samples.
    const qint64 wanted = (total * up_ + down_ - 1) / down_;
    QByteArray rest = produce(inputFrames_);
    // Earlier pushes stay behind the input by the delay and cannot have passed the wanted count,
    // so the whole surplus lies in this last piece, two bytes a sample.
    const qint64 surplus = produced_ - wanted;
    if (surplus > 0)
        rest.chop(qsizetype(surplus * 2));
    produced_ = wanted;
    return rest;
}

void SpeechAudioConverter::appendMono(const QByteArray& frames)
{
    const int channels = from_.channels;
    const int frameBytes = from_.bytesPerFrame();
    // Bytes after the last whole frame are dropped, not kept for the next chunk.
    const qsizetype count = frames.size() / frameBytes;
    const AudioFormat::Sample sample = from_.sample;
    const size_t start = input_.size();
    input_.resize(start + size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char* frame = frames.constData() + i * frameBytes;
        float mixed = 0;
        for (int c = 0; c < channels; ++c)
            mixed += speech_audio_converter::sampleAt(frame, sample, c);
        input_[start + size_t(i)] = mixed / float(channels);
    }
    inputFrames_ += count;
}

QByteArray SpeechAudioConverter::produce(qint64 availableInput)
{
    QByteArray out;
    const qint64 estimate = (availableInput * up_) / down_ - produced_ + 2;
    if (estimate > 0)
        out.reserve(qsizetype(estimate * 2));
    const int taps = tapsPerPhase_;
    for (;;) {
        // Position on the upsampled grid, moved on by the filter's delay. Divided by up_, the
        // quotient names the newest input sample needed and the remainder the phase: with up_ 160,
        // position 1000 means sample 6 and phase 40.
        const qint64 position = produced_ * down_ + delay_;
        const qint64 newest = position / up_;
        // Not there yet: produced_ stays, and the next chunk resumes with this same output.
        if (newest >= availableInput)
            break;
        const int phase = int(position % up_);
        const float* coefficients = taps_.data() + size_t(phase) * taps;
        // Points at the oldest sample of the window, which the reversed taps then walk forward to
        // the newest.
        const float* x = input_.data() + (newest - (taps - 1) - base_);
        // Four sums side by side keep the processor's adders busy.
        float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        int j = 0;
        for (; j + 4 <= taps; j += 4) {
            s0 += coefficients[j] * x[j];
            s1 += coefficients[j + 1] * x[j + 1];
            s2 += coefficients[j + 2] * x[j + 2];
            s3 += coefficients[j + 3] * x[j + 3];
        }
        for (; j < taps; ++j)
            s0 += coefficients[j] * x[j];
        // Clamped before the conversion, as full scale times 32768 is one more than 16 bits hold
        // and would wrap to a loud click.
        const float value = std::clamp((s0 + s1 + s2 + s3) * 32768.0f, -32768.0f, 32767.0f);
        const qint16 pcm = qint16(std::lround(value));
        char bytes[2];
        qToLittleEndian(pcm, bytes);
        out.append(bytes, 2);
        ++produced_;
    }
    // Keep only what the next output still reads.
    const qint64 needed = (produced_ * down_ + delay_) / up_ - (taps - 1);
    // Erasing moves all remaining samples to the front, so it waits until more than 65536 are
    // stale. base_ has to advance by the same number, or later outputs would read the wrong
    // samples.
    if (needed - base_ > 65536) {
        input_.erase(input_.begin(), input_.begin() + (needed - base_));
        base_ = needed;
    }
    return out;
}
