/*
 * Hands out read, write and remove callbacks that work on one shared map, so a test can plant or
 * inspect items directly.
 */
#pragma once

#include "ZazorKit/analytics/AnalyticsKeychain.h"

#include <QtCore/QMap>

// The items of one keychain service, in memory; records whether reads were
// allowed to prompt.
struct AnalyticsKeychainFake {
    QMap<QString, QString> items;
    QList<bool> readsAllowingInteraction;

    // The callbacks capture this, so the fake must outlive them and must not be moved while they
    // are in use.
    AnalyticsKeychain keychain()
    {
        return {[this](const QString& key, bool allowInteraction) -> std::optional<QString> {
                    // Recorded before the lookup, so a read of a missing key counts too.
                    readsAllowingInteraction.append(allowInteraction);
                    const auto found = items.constFind(key);
                    return found == items.constEnd() ? std::nullopt : std::optional<QString>(found.value());
                },
                [this](const QString& value, const QString& key) { items.insert(key, value); },
                [this](const QString& key) { items.remove(key); }};
    }
};
