#pragma once

#include "AnalyticsKeychainFake.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>

// A tracker whose sending follows a consent kept in a settings file of its
// own, on a manual clock: what the crash and hang reports go through.
struct ConsentedTracker {
    TempDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    AnalyticsKeychainFake keychain;
    ManualClock clock;
    AnalyticsConsent consent{settings, keychain.keychain(), clock};
    AnalyticsTracker tracker{config(consent), clock};

    static AnalyticsTracker::Config config(AnalyticsConsent& consent)
    {
        AnalyticsTracker::Config config;
        config.anonId = QStringLiteral("anon");
        config.isAllowed = [&consent] { return consent.isAllowed(); };
        config.mayCollect = [&consent] { return consent.mayCollect(); };
        return config;
    }

    // A property of the newest queued event.
    QJsonValue property(const char* name) const
    {
        return tracker.queue().last().event.properties->additionalProperties.value(QLatin1String(name));
    }
};
