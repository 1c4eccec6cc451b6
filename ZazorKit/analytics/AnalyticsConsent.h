#pragma once

#include "ZazorKit/analytics/AnalyticsKeychain.h"

#include <QtCore/QDateTime>

#include <optional>

class Clock;
class QSettings;

// The user's answer about product analytics. A grant is kept twice, as a flag
// in the settings and as an item in the keychain, and counts only when both
// agree. Nothing is cached: every answer reads the stores afresh.
class AnalyticsConsent {
public:
    // The settings key of the answer.
    static constexpr const char* key = "analytics.consent.v1";
    static constexpr const char* sinceKey = "analytics.consent.v1.since";
    // The keychain service that holds the grant (data-protection keychain).
    static constexpr const char* keychainService = "app.zazor.client.analytics.consent";

    // `keychain` is the store of keychainService; `clock` dates grants.
    AnalyticsConsent(QSettings& settings, AnalyticsKeychain keychain, Clock& clock);

    // The user has answered (a grant without its keychain half does not count).
    bool hasChoice() const;
    // Events may be recorded and kept on the device: everything but a decline.
    bool mayCollect() const;
    // Events may be sent, errors and crashes reported: a whole grant.
    bool isAllowed() const;
    // When the current grant was saved.
    std::optional<QDateTime> startedAt() const;
    // Stores the user's answer; a grant moves startedAt to now.
    void save(bool granted);

private:
    std::optional<bool> storedAnswer() const;
    bool keychainGrant() const;

    QSettings& settings_;
    AnalyticsKeychain keychain_;
    Clock& clock_;
};
