/*
 * Builds the text from committed segments plus one running segment, joined by spaces. Each
 * accepted result replaces the running segment, as recognisers resend a growing text; the segment
 * is committed when a request ends or a new utterance begins. The session id guards the calls that
 * bring in text, and each change ends in rebuild(), which keeps text_ in step.
 */
#include "ZazorKit/voice/SpeechTranscript.h"

namespace speech_transcript {

// Canonically equivalent forms compare equal.
QString canonical(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

}  // namespace speech_transcript

SpeechTranscript::SpeechTranscript() : session_(QUuid::createUuid()) {}

QUuid SpeechTranscript::reset()
{
    session_ = QUuid::createUuid();
    committed_.clear();
    current_.clear();
    utteranceFinished_ = false;
    rebuild();
    return session_;
}

bool SpeechTranscript::receive(const std::optional<QString>& result, QUuid session, bool utteranceFinished)
{
    if (session != session_)
        return false;
    if (!result || result->trimmed().isEmpty())
        return true;
    const QString received = speech_transcript::canonical(*result);
    const QString current = speech_transcript::canonical(current_);
    // After a result that closed its utterance, one that neither repeats nor
    // extends it begins the next utterance.
    if (utteranceFinished_ && received != current && !received.startsWith(current)) {
        committed_.append(current_);
        current_.clear();
    }
    current_ = *result;
    utteranceFinished_ = utteranceFinished;
    rebuild();
    return true;
}

bool SpeechTranscript::finishSegment(QUuid session)
{
    if (session != session_ || current_.isEmpty())
        return false;
    committed_.append(current_);
    current_.clear();
    utteranceFinished_ = false;
    rebuild();
    return true;
}

void SpeechTranscript::replace(const QString& text, QUuid session)
{
    if (session != session_)
        return;
    // The new text becomes the running segment, so a later result overwrites it unless
    // finishSegment() commits it first.
    committed_.clear();
    current_ = text;
    utteranceFinished_ = false;
    rebuild();
}

void SpeechTranscript::rebuild()
{
    QStringList parts = committed_;
    if (!current_.isEmpty())
        parts.append(current_);
    text_ = parts.join(QLatin1Char(' '));
}
