#pragma once

#include "ZazorKit/analytics/AnalyticsKeychain.h"

#include <QtCore/QString>

#include <optional>

// The install's anonymous analytics identifier and the account it was last
// linked to, kept in the keychain ("anonId", "linkedAccount").
namespace AnalyticsInstall {

// The stored identifier when it is valid, else a new one, stored.
QString anonId(const AnalyticsKeychain& keychain);
// The identifier to use for `accountId`: the same one when the install was
// linked to no account or to this one (what was collected before sign-in is
// linked to the account); a new one when the account changed or signed out.
QString identity(const std::optional<QString>& accountId, const AnalyticsKeychain& keychain);

}  // namespace AnalyticsInstall
