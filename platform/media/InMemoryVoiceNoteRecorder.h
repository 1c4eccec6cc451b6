#pragma once

#include "platform/media/VoiceNoteRecorder.h"

// A voice recorder for tests: writes a few bytes when it starts, unless it
// is told to fail.
class InMemoryVoiceNoteRecorder final : public VoiceNoteRecorder {
public:
    explicit InMemoryVoiceNoteRecorder(bool starts = true) : starts_(starts) {}

    bool start(const QString& file) override;
    void stop() override { stopped_ = true; }
    QString file() const override { return file_; }
    bool stopped() const { return stopped_; }

private:
    bool starts_;
    bool stopped_ = false;
    QString file_;
};
