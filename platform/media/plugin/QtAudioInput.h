#pragma once

#include "platform/media/MediaEngine.h"

class QAudioSource;

// The default microphone through Qt Multimedia, recording from its making.
class QtAudioInput final : public MediaEngine::AudioInput {
public:
    // None without an input, or when it does not start.
    static std::unique_ptr<QtAudioInput> open(const AudioFormat& wanted);
    ~QtAudioInput() override;

    QIODevice* device() override { return device_; }
    AudioFormat format() const override { return format_; }

private:
    QtAudioInput() = default;

    QAudioSource* source_ = nullptr;
    QIODevice* device_ = nullptr;
    AudioFormat format_;
};
