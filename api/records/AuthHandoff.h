#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// The service's one-time sign-in hand-over for the web: `path`, resolved
// against the client's base address, signs a browser in once and then leads
// on to `next`, the page that was asked for (echoed by the service).
struct AuthHandoff {
    QString path;
    QString next;

    bool operator==(const AuthHandoff&) const = default;

    static AuthHandoff fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
