#pragma once

#include <functional>

// The kind of link the computer reaches the network through now.
enum class NetworkMedium { unknown, ethernet, wifi, cellular, bluetooth };

namespace NetworkMedia {

// The medium the system's network information reports; unknown without one.
NetworkMedium current();
// Calls `changed` on every change of the medium while `context` lives.
void watch(class QObject* context, std::function<void(NetworkMedium)> changed);
// What "Wi-Fi only" lets through: Wi-Fi and wired links, and a medium the
// system cannot name (most desktops); a mobile or Bluetooth link waits.
bool allowsWifiOnly(NetworkMedium medium);

}  // namespace NetworkMedia
