/*
 * Answers from preset values: requestAuthorization() also stores its answer as the state, and
 * recognize() notes each take it accepts.
 */
#include "platform/audio/InMemorySpeechRecognizer.h"

QCoro::Task<SpeechRecognizer::Authorization> InMemorySpeechRecognizer::requestAuthorization()
{
    state = answer;
    co_return answer;
}

QCoro::Task<QString> InMemorySpeechRecognizer::recognize(QByteArray wav, QString locale)
{
    if (!isAvailable(locale))
        throw Unavailable();
    heard.append(wav);
    co_return text;
}
