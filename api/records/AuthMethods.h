#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// The sign-in methods the service offers in the caller's region.
struct AuthMethods {
    // Lower-case provider words ("apple", "google"), the service's vocabulary.
    QList<QString> providers;
    bool password = false;

    bool operator==(const AuthMethods&) const = default;

    static AuthMethods fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
