#pragma once

#include "platform/audio/SpeechRecognizer.h"

#include <QtCore/QList>

// A scripted recogniser for tests.
class InMemorySpeechRecognizer final : public SpeechRecognizer {
public:
    Authorization state = Authorization::undetermined;
    // What a request answers; undetermined stands for a prompt dismissed.
    Authorization answer = Authorization::granted;
    QStringList locales;
    QString text;
    // The chosen model's file is gone.
    bool missing = false;
    QList<QByteArray> heard;

    Authorization authorization() const override { return state; }
    QCoro::Task<Authorization> requestAuthorization() override;
    QStringList onDeviceLocales() const override { return locales; }
    bool isAvailable(const QString& locale) const override { return !missing && locales.contains(locale); }
    bool modelMissing() const override { return missing; }
    QCoro::Task<QString> recognize(QByteArray wav, QString locale) override;
};
