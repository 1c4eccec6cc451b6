#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

// The text shown while dictating. Recognition results arrive partial first;
// one take may span several requests and utterances. Finished segments are
// kept, a result sent again is not repeated, and results of another session
// (a take that was reset) are ignored.
class SpeechTranscript {
public:
    SpeechTranscript();

    const QString& text() const { return text_; }
    QUuid session() const { return session_; }

    // Starts a new session with an empty text and answers its id.
    QUuid reset();
    // Takes one recognition result; false when it belongs to another session.
    // Absent or blank results are accepted and change nothing.
    bool receive(const std::optional<QString>& result, QUuid session, bool utteranceFinished);
    // Closes the running segment when a recognition request ends; false when
    // there was none or the session differs.
    bool finishSegment(QUuid session);
    // Sets the whole transcript from one text (the service's transcription).
    void replace(const QString& text, QUuid session);

private:
    void rebuild();

    QString text_;
    QUuid session_;
    QStringList committed_;
    QString current_;
    bool utteranceFinished_ = false;
};
