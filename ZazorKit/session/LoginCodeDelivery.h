#pragma once

#include "api/records/LoginCodeChannel.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

struct CodeRequestResult;

// When the e-mail sign-in screen may ask for another login code, for which
// address, and where the last code went. Kept by the screen while it is
// shown; never stored.
struct LoginCodeDelivery {
    LoginCodeChannel channel = LoginCodeChannel::email;
    // Normalised: trimmed and lower-cased.
    QString email;
    // The earliest moment a new code may be asked for; the distant past at first.
    QDateTime nextRequestAt = distantPast();

    bool operator==(const LoginCodeDelivery&) const = default;

    // A code was sent: waits the service's resend time, 1 to 60 seconds (60
    // when it names none).
    void sent(const CodeRequestResult& answer, const QString& address, const QDateTime& now);
    // The service refused with a cooldown of `seconds` (held to 1 to 60).
    void wait(const QString& address, qint64 seconds, const QDateTime& now);
    // Whole seconds, rounded up, before a new code for `address` may be asked
    // for; 0 for another address.
    qint64 remainingSeconds(const QString& address, const QDateTime& now) const;

    static QString normalized(const QString& address);
    static QDateTime distantPast();
};
