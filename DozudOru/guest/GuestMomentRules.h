#pragma once

#include "DozudOru/guest/GuestMoment.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class QSettings;

// The decisions over what guest mode has already offered: which moment a
// refused request leads to, and whether a moment may be offered now. They
// read the guest memory in the user defaults and change nothing.
namespace GuestMomentRules {

// The moment's word in the memory's keys.
QString rawValue(GuestMoment moment);

// The route of a refused request ("circles/c1/invites"): circles,
// invitations or people lead to inviting, the assistant to the cloud, the
// messenger and the device calendar to another device, anything else to
// the account.
GuestMoment moment(const QString& route);

// Not within 14 days of the guest declining that moment, nor, for an offer
// the application makes by itself (proactive), within 3 days of the last
// such offer.
bool mayShow(GuestMoment moment, bool proactive, const QDateTime& now, QSettings& defaults);

}  // namespace GuestMomentRules
