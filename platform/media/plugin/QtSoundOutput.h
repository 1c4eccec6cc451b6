#pragma once

#include <QtCore/QBuffer>

#include <memory>

class QAudioSink;

// Short sounds through the default output, one at a time: a new one cuts
// off the one before. The output is opened on the first sound and kept.
class QtSoundOutput {
public:
    QtSoundOutput();
    ~QtSoundOutput();

    void play(const QByteArray& samples, int sampleRate, double volume);

private:
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
    int sampleRate_ = 0;
};
