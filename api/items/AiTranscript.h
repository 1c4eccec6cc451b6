#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// The text the service heard in a recording, and the model that heard it.
struct AiTranscript {
    QString text{};
    QString model{};

    bool operator==(const AiTranscript&) const = default;

    static AiTranscript fromJson(const QJsonValue& value);
};
