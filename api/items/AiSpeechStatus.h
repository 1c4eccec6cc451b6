#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// Whether the service can transcribe speech for the signed-in user, with
// which provider and model, and how long a recording may be.
struct AiSpeechStatus {
    // The service's words are "off", "no_key", "no_model", "no_consent" and
    // "ready"; any other word reads unchanged and counts as unavailable.
    QString state{};
    QStringList providers{};
    std::optional<QString> provider{};
    std::optional<QString> model{};
    qint64 maxSeconds = 0;

    bool isReady() const { return state == QLatin1String("ready"); }

    bool operator==(const AiSpeechStatus&) const = default;

    static AiSpeechStatus fromJson(const QJsonValue& value);
};
