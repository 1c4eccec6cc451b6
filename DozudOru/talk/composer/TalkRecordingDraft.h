#pragma once

#include <QtCore/QString>

#include <optional>

// A recorded voice or round-video note on its way to sending. Its id is the
// message's client id, so a resend after a failure is recognised.
struct TalkRecordingDraft {
    QString id;
    QString file; // local path of the recorded note
    qint64 seconds = 0;
    bool video = false;
    std::optional<QString> replyTo; // id of the message the note answers

    bool operator==(const TalkRecordingDraft&) const = default;
};
