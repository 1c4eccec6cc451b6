/*
 * Permission is always granted here, yet every recognition request fails with Unavailable.
 */
#include "platform/audio/UnavailableSpeechRecognizer.h"

QCoro::Task<SpeechRecognizer::Authorization> UnavailableSpeechRecognizer::requestAuthorization()
{
    co_return Authorization::granted;
}

QCoro::Task<QString> UnavailableSpeechRecognizer::recognize(QByteArray, QString)
{
    throw Unavailable();
    // Never reached; its co_return makes this a coroutine, so the exception surfaces when the task
    // is awaited.
    co_return QString();
}
