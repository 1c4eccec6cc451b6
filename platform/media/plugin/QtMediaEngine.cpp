/*
 * Answers what the machine can record with and makes the players, recorders and captures that do
 * the work. Devices are looked up anew on each call, so the answers follow what is plugged in at
 * that moment. Whatever is made belongs to the caller, and the events given to a player or a
 * capture are held by reference, so they must outlive it.
 */
#include "platform/media/plugin/QtMediaEngine.h"

#include "platform/media/plugin/QtAudioInput.h"
#include "platform/media/plugin/QtMediaPlayer.h"
#include "platform/media/plugin/QtVideoCapture.h"
#include "platform/media/plugin/QtVoiceNoteRecorder.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QCameraDevice>
#include <QtMultimedia/QMediaDevices>

bool QtMediaEngine::hasAudioInput() const
{
    return !QMediaDevices::audioInputs().isEmpty();
}

bool QtMediaEngine::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

bool QtMediaEngine::hasFrontAndBackCameras() const
{
    bool front = false;
    bool back = false;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        // The two positions may come from different cameras; one that tells no position counts for
        // neither.
        front = front || device.position() == QCameraDevice::FrontFace;
        back = back || device.position() == QCameraDevice::BackFace;
    }
    return front && back;
}

std::unique_ptr<MediaEngine::Player> QtMediaEngine::makePlayer(const Player::Options& options, Player::Events& events)
{
    return std::make_unique<QtMediaPlayer>(options, events);
}

std::unique_ptr<VoiceNoteRecorder> QtMediaEngine::makeVoiceRecorder()
{
    return std::make_unique<QtVoiceNoteRecorder>();
}

std::unique_ptr<MediaEngine::VideoCapture> QtMediaEngine::makeVideoCapture(VideoCapture::Events& events)
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty())
        return nullptr;
    // The default camera serves only when none faces front. The loop has no break, so of several
    // front cameras the last listed wins.
    QCameraDevice camera = QMediaDevices::defaultVideoInput();
    for (const QCameraDevice& device : cameras) {
        if (device.position() == QCameraDevice::FrontFace)
            camera = device;
    }
    return std::make_unique<QtVideoCapture>(camera, events);
}

std::unique_ptr<MediaEngine::AudioInput> QtMediaEngine::openAudioInput(const AudioFormat& wanted)
{
    // Null when there is no microphone or it does not start.
    return QtAudioInput::open(wanted);
}

void QtMediaEngine::playSound(const QByteArray& samples, int sampleRate, double volume)
{
    sounds_.play(samples, sampleRate, volume);
}
