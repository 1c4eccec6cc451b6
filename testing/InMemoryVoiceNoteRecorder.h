#pragma once

#include "platform/media/VoiceNoteRecorder.h"

#include <QtCore/QStringList>

// A voice recorder for tests: writes a few bytes when it starts, unless it
// is told to fail, and notes the file it was given.
class InMemoryVoiceNoteRecorder final : public VoiceNoteRecorder {
public:
    explicit InMemoryVoiceNoteRecorder(bool starts = true, QStringList* files = nullptr) : starts_(starts), files_(files) {}

    bool start(const QString& file) override;
    void stop() override { stopped_ = true; }
    QString file() const override { return file_; }
    bool stopped() const { return stopped_; }

private:
    bool starts_;
    QStringList* files_;
    bool stopped_ = false;
    QString file_;
};
