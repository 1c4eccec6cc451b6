#pragma once

#include "platform/media/MediaEngine.h"
#include "platform/media/plugin/QtSoundOutput.h"

// The media module's engine: the machine's devices, players and recorders
// through Qt Multimedia. One per process, used on the program's thread.
class QtMediaEngine final : public MediaEngine {
public:
    bool hasAudioInput() const override;
    bool hasCamera() const override;
    bool hasFrontAndBackCameras() const override;
    std::unique_ptr<Player> makePlayer(const Player::Options& options, Player::Events& events) override;
    std::unique_ptr<VoiceNoteRecorder> makeVoiceRecorder() override;
    std::unique_ptr<VideoCapture> makeVideoCapture(VideoCapture::Events& events) override;
    std::unique_ptr<AudioInput> openAudioInput(const AudioFormat& wanted) override;
    void playSound(const QByteArray& samples, int sampleRate, double volume) override;

private:
    QtSoundOutput sounds_;
};
