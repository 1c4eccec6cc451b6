/*
 * Plays a recording by flags: begin() writes the file, and completing, finishing or failing leads
 * to one finished() signal, since reported_ silences every later outcome.
 */
#include "testing/InMemoryVideoNoteRecorder.h"

#include <QtCore/QFile>

InMemoryVideoNoteRecorder::InMemoryVideoNoteRecorder(QString file, QObject* parent)
    : VideoNoteRecorder(parent), file_(std::move(file))
{
}

void InMemoryVideoNoteRecorder::begin()
{
    began_ = true;
    QFile out(file_);
    if (out.open(QIODevice::WriteOnly))
        out.write("video");
    // A value already in sendOnStop_ suppresses started(), though the file is still written.
    if (!sendOnStop_)
        Q_EMIT started();
}

void InMemoryVideoNoteRecorder::fail()
{
    if (reported_)
        return;
    reported_ = true;
    Q_EMIT finished(Outcome::Failure, file_);
}

void InMemoryVideoNoteRecorder::stopSegment()
{
    if (!holdsSegment)
        completeSegment();
}

void InMemoryVideoNoteRecorder::completeSegment()
{
    segmentDone_ = true;
    // With no value in sendOnStop_ the segment ends as Success.
    finish(sendOnStop_.value_or(true));
}

void InMemoryVideoNoteRecorder::finish(bool send)
{
    if (reported_)
        return;
    reported_ = true;
    Q_EMIT finished(send ? Outcome::Success : Outcome::Cancelled, file_);
}
