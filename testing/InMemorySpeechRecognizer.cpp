#include "testing/InMemorySpeechRecognizer.h"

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
    // A copy: the task takes what it returns, and the script holds for
    // every recognition.
    const QString answer = text;
    co_return answer;
}
