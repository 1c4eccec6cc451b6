#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// Which model serves which AI feature, and the consents the user gave.
struct AiPrefs {
    struct Choice {
        // "device" or "remote"; other words read unchanged.
        QString kind;
        std::optional<QString> provider;
        std::optional<QString> model;

        bool operator==(const Choice&) const = default;

        static Choice fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // While true, `all` serves the features (except "images" and "speech",
    // which always take their entry in `features`).
    bool single = false;
    Choice all;
    // By feature word; may be empty.
    QMap<QString, Choice> features;
    // By consent identifier (a provider word, "openai-moderation-v1"): the date
    // text since which it holds. A consent exists exactly when its key does.
    QMap<QString, QString> consents;

    bool operator==(const AiPrefs&) const = default;

    static AiPrefs fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
