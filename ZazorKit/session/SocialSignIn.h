#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>
#include <utility>

// What the sign-in screens need for sign-in through an outside identity
// provider: the PKCE pair (RFC 7636, method S256) that protects the
// authorisation code, the service's start address of a provider's sign-in,
// the reading of the address the browser returns with, and the nonce of a
// system identity sign-in. Pure functions; no state.
class SocialSignIn {
public:
    struct PKCE {
        QString verifier;
        QString challenge;

        bool operator==(const PKCE&) const = default;

        // A new random pair: a 64-character verifier and its challenge.
        static PKCE make();
        // URL-safe Base64 (no "=") of the verifier's SHA-256: 43 characters.
        static QString challengeFor(const QString& verifier);
    };

    // What a callback address says.
    class Callback {
    public:
        enum class Kind { code, linked, failed };

        // Sign-in succeeded at the provider; exchange the code.
        static Callback code(QString code) { return Callback(Kind::code, std::move(code)); }
        // A link flow added the provider to the account.
        static Callback linked(QString provider) { return Callback(Kind::linked, std::move(provider)); }
        // The service's error code, or "oauth_unknown".
        static Callback failed(QString errorCode) { return Callback(Kind::failed, std::move(errorCode)); }

        Kind kind() const { return kind_; }
        const QString& value() const { return value_; }

        bool operator==(const Callback&) const = default;

    private:
        Callback(Kind kind, QString value) : kind_(kind), value_(std::move(value)) {}
        Kind kind_;
        QString value_;
    };

    SocialSignIn() = delete;

    // The application's URL scheme for callbacks ("zazor" or "zazor-direct").
    static QString callbackScheme();

    // The service's address that starts a provider's sign-in (or, with a link
    // ticket, adds the provider to the signed-in account).
    static QUrl startURL(const QUrl& base, const QString& provider, const QString& challenge, const QString& timeZone,
                         const std::optional<QString>& storefront, const QString& platform,
                         const std::optional<QString>& linkTicket, const QString& callbackScheme);

    static Callback parse(const QUrl& url);

    // A random nonce and its SHA-256 in lower-case hexadecimal: one goes to
    // the system's sign-in request, the other to the service.
    struct AppleNonce {
        QString raw;
        QString hashed;
    };
    static AppleNonce appleNonce();

    // 48 bytes of the system's secure random source in URL-safe Base64
    // without "=": 64 characters.
    static QString randomText();
};
