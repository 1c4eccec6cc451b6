/*
 * Answers from public fields the test sets, read at the moment of each call.
 */
#include "testing/InMemoryMediaCapture.h"

QCoro::Task<bool> InMemoryMediaCapture::requestMicrophone()
{
    ++microphoneQuestions;
    co_return microphoneGranted;
}

QCoro::Task<bool> InMemoryMediaCapture::requestCamera()
{
    co_return cameraGranted;
}

std::unique_ptr<VoiceNoteRecorder> InMemoryMediaCapture::makeVoiceRecorder()
{
    // The recorder gets the address of voiceFiles, so this object must outlive any use of it
    // there.
    return std::make_unique<InMemoryVoiceNoteRecorder>(voiceStarts, &voiceFiles);
}

std::unique_ptr<VideoNoteRecorder> InMemoryMediaCapture::makeVideoRecorder(const QString& file)
{
    // A refused recorder leaves lastVideo as it was.
    if (cameras == 0 || !videoOpens)
        return nullptr;
    auto recorder = std::make_unique<InMemoryVideoNoteRecorder>(file);
    lastVideo = recorder.get();
    return recorder;
}

QCoro::Task<std::optional<double>> InMemoryMediaCapture::duration(const QString&)
{
    co_return noteSeconds;
}
