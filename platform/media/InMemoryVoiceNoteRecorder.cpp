/*
 * Fakes a recording by writing five bytes within start itself.
 */
#include "platform/media/InMemoryVoiceNoteRecorder.h"

#include <QtCore/QFile>

bool InMemoryVoiceNoteRecorder::start(const QString& file)
{
    // Set first, so file() answers this path even after a failed start.
    file_ = file;
    if (!starts_)
        return false;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("voice");
    return true;
}
