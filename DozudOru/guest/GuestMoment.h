#pragma once

#include <QtCore/QString>

// The moments at which guest mode offers the guest something: inviting
// someone, another device, the cloud, keeping the work, an account. In this
// order, which is also the order of all of them.
enum class GuestMoment { invite, device, cloud, keep, account };

// The texts of a moment, from the catalogue ("guest.moment.<raw>.badge",
// ".title", ".text").
namespace GuestMomentTexts {

QString badge(GuestMoment moment);
QString title(GuestMoment moment);
QString text(GuestMoment moment);

}  // namespace GuestMomentTexts
