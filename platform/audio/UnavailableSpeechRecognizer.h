#pragma once

#include "platform/audio/SpeechRecognizer.h"

// The recogniser of a desktop without on-device speech recognition: nothing
// to authorise, no locale, every request unavailable.
class UnavailableSpeechRecognizer final : public SpeechRecognizer {
public:
    Authorization authorization() const override { return Authorization::granted; }
    QCoro::Task<Authorization> requestAuthorization() override;
    QStringList onDeviceLocales() const override { return {}; }
    bool isAvailable(const QString&) const override { return false; }
    QCoro::Task<QString> recognize(QByteArray wav, QString locale) override;
};
