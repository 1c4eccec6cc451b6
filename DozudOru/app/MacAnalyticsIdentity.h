#pragma once

#include <QtCore/QString>

#include <optional>

class QSettings;

// The anonymous analytics identity of this computer and the account it was
// last linked to, kept in the user defaults under "analytics.mac.anonId" and
// "analytics.mac.linkedAccount". This is the only place the identity lives:
// connecting analytics reads it and a change of the analytics decision
// renews it here.
namespace MacAnalyticsIdentity {

// The stored id when it reads as a UUID (exactly as stored); otherwise a new
// lower-case UUID, stored and returned.
QString anonymousId(QSettings& defaults);
// Records which account the id is linked to and returns the id to use now:
// a sign-in keeps the id, a sign-out or another account renews it.
QString identity(const std::optional<QString>& linkedAccount, QSettings& defaults);
// A new anonymous id with no account linked; returns it.
QString renew(QSettings& defaults);

}  // namespace MacAnalyticsIdentity
