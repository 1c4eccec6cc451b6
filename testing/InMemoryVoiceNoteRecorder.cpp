/*
 * Notes the file before any return, so a start told to fail is still recorded in files_.
 */
#include "testing/InMemoryVoiceNoteRecorder.h"

#include <QtCore/QFile>

bool InMemoryVoiceNoteRecorder::start(const QString& file)
{
    file_ = file;
    if (files_)
        files_->append(file);
    if (!starts_)
        return false;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("voice");
    return true;
}
