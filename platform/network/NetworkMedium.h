#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QObject;

// The kind of link the computer reaches the network through now.
enum class NetworkMedium { unknown, ethernet, wifi, cellular, bluetooth };

namespace NetworkMedia {

// The medium the system's network information reports; unknown without one
// (or without the network module).
NetworkMedium current();
// Calls `changed` on every change of the medium while `context` lives.
void watch(class QObject* context, std::function<void(NetworkMedium)> changed);
// Resumes once the libraries of the system's network information (the
// network module, Qt's plugins and what they link) are loaded, on a worker,
// the first call starting it: the first call above then makes its backend
// from them here instead of loading them on this thread. After a few
// seconds at most.
QCoro::Task<> prepared();
// Runs `work` once prepared() resumes, unless `context` went meanwhile.
void whenPrepared(QObject* context, std::function<void()> work);
// What "Wi-Fi only" lets through: Wi-Fi and wired links, and a medium the
// system cannot name (most desktops); a mobile or Bluetooth link waits.
bool allowsWifiOnly(NetworkMedium medium);

}  // namespace NetworkMedia
