#pragma once

#include <QtCore/QString>

// Records one voice note from the default microphone into a file: AAC in
// an MPEG-4 container, 22,050 Hz, one channel, 32 kbit/s.
class VoiceNoteRecorder {
public:
    virtual ~VoiceNoteRecorder() = default;
    // False when recording cannot begin (no input, no encoder, no file).
    virtual bool start(const QString& file) = 0;
    // Ends the recording; the file is complete afterwards.
    virtual void stop() = 0;
    virtual QString file() const = 0;
};
