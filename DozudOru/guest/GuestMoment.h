#pragma once

// The moments at which guest mode offers the guest something: inviting
// someone, another device, the cloud, keeping the work, an account.
enum class GuestMoment { invite, device, cloud, keep, account };
