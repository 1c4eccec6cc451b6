#pragma once

#include "DozudOru/app/AppPreferences.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsKeychain.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"

#include <QtCore/QSettings>

#include <memory>
#include <optional>

namespace preferences_fixture {

// Preferences over `defaults` with analytics that never collect and a
// keychain that keeps nothing; the caller owns all three and resets the
// preferences first.
inline void makePreferences(QSettings& defaults, Clock& clock, std::unique_ptr<AnalyticsConsent>& consent,
                            std::unique_ptr<AnalyticsTracker>& tracker, std::unique_ptr<AppPreferences>& preferences)
{
    AnalyticsKeychain keychain{[](const QString&, bool) { return std::optional<QString>(); },
                               [](const QString&, const QString&) {}, [](const QString&) {}};
    consent = std::make_unique<AnalyticsConsent>(defaults, keychain, clock);
    AnalyticsTracker::Config config;
    config.anonId = QStringLiteral("anon");
    config.isAllowed = [] { return false; };
    config.mayCollect = [] { return false; };
    tracker = std::make_unique<AnalyticsTracker>(config, clock);
    preferences = std::make_unique<AppPreferences>(defaults, clock,
                                                   AppPreferences::Analytics{tracker.get(), consent.get(), [] {}});
}

}  // namespace preferences_fixture
