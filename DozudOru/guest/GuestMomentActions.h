#pragma once

#include "DozudOru/guest/GuestMoment.h"

#include <functional>

class AppData;

// What a guest does with a moment, and how a screen asks for one.
namespace GuestMomentActions {

// "guest:moment" with the moment's word and the action ("shown",
// "accept", "later").
void track(GuestMoment moment, const QString& action);
// "guest:connect_start": the guest set off to sign in.
void trackConnectStart();

// Closes the sheet in front (when `dismiss` is given) and shows the moment
// 0.45 seconds later, once that sheet has gone; at once without one. A
// stopped wait still shows it. Returns at once.
void presentAfterDismiss(GuestMoment moment, std::function<void()> dismiss, AppData& data);

}  // namespace GuestMomentActions
