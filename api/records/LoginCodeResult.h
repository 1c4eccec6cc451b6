#pragma once

#include "api/records/AuthTokens.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <variant>

// The outcome of a sign-in step: signed in, or a second factor still due.
// Read only; the service never receives it.
struct LoginCodeResult {
    struct SignedIn {
        AuthTokens tokens;
        bool operator==(const SignedIn&) const = default;
    };
    struct MfaRequired {
        // Handed back with the user's code to complete the second factor.
        QString challengeId;
        bool operator==(const MfaRequired&) const = default;
    };
    // The keys that decide between the two cases.
    struct Keys {
        static constexpr const char* requiresMfa = "requiresMfa";
        static constexpr const char* challengeId = "challengeId";
    };

    std::variant<SignedIn, MfaRequired> value;

    static LoginCodeResult signedIn(AuthTokens tokens) { return {SignedIn{std::move(tokens)}}; }
    static LoginCodeResult mfaRequired(QString challengeId) { return {MfaRequired{std::move(challengeId)}}; }

    bool operator==(const LoginCodeResult&) const = default;

    // A true "requiresMfa" needs only "challengeId"; otherwise the same object
    // must read whole as AuthTokens.
    static LoginCodeResult fromJson(const QJsonValue& value);
};
