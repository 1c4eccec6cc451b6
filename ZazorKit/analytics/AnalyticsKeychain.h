#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

// The text items of one keychain service, as the analytics code uses them.
// The program builds it over its keychain store for the service in question;
// like that store, none of the three reports a failure (a failed read is a
// missing item).
struct AnalyticsKeychain {
    // The item's text; `allowInteraction` false must not prompt the user.
    std::function<std::optional<QString>(const QString& key, bool allowInteraction)> string;
    std::function<void(const QString& value, const QString& key)> set;
    std::function<void(const QString& key)> remove;
};
