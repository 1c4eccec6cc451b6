#pragma once

#include "platform/network/NetworkMedium.h"

#include <QtCore/QMetaObject>

#include <functional>

class QObject;

// The system's network information as Qt's backends report it: the link's
// medium and whether a path to the outside exists. The backend is made on
// the first call that needs it; main thread only, but loadPlugins().
namespace QtNetworkInformation {

// Loads every network information plugin Qt would look through, and the
// libraries they link; the libraries stay loaded, so that Qt's own load of
// one finds it done. Safe on any thread.
void loadPlugins();

// The medium the backend reports; unknown without one.
NetworkMedium medium();
// Calls `changed` on every change of the medium while `context` lives.
void watchMedium(QObject* context, std::function<void(NetworkMedium)> changed);

// Calls `changed` with every change of the reachability while `context`
// lives, through `connection`; without a backend (logged) it stays unset.
void watchReachability(QObject* context, std::function<void(bool satisfied)> changed,
                       QMetaObject::Connection* connection);
// Whether a path exists now: without a backend, or when the backend cannot
// tell, it does.
bool pathSatisfied();

}  // namespace QtNetworkInformation
