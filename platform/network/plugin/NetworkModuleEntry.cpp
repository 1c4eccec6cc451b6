// The network module's entry points (NetworkModule names them).
#include "platform/network/NetworkModule.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "platform/network/plugin/QtNetworkInformation.h"
#include "platform/network/plugin/QtSecureTransport.h"

#include <QtCore/QUrl>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtNetwork/QNetworkProxyQuery>

#include <type_traits>

// C linkage keeps the exported name unmangled, so it must stay letter for letter the string in
// NetworkModule::prepareSymbol. The same holds for each entry below and its own symbol string. A
// renamed function still compiles here, since the assertions at the end compare types and not
// names.
extern "C" Q_DECL_EXPORT void zazor_network_prepare()
{
    QtSecureTransport::setUp();
}

extern "C" Q_DECL_EXPORT void zazor_network_load_information()
{
    QtNetworkInformation::loadPlugins();
}

// Hands the transport over as its abstract base, so the caller needs nothing of Qt Network.
// Ownership goes to `parent`; with a null parent it stays with the caller.
extern "C" Q_DECL_EXPORT HttpTransport* zazor_network_transport(QObject* parent)
{
    return new QtHttpTransport(parent);
}

extern "C" Q_DECL_EXPORT NetworkMedium zazor_network_medium()
{
    return QtNetworkInformation::medium();
}

extern "C" Q_DECL_EXPORT void zazor_network_watch_medium(QObject* context, std::function<void(NetworkMedium)> changed)
{
    QtNetworkInformation::watchMedium(context, std::move(changed));
}

extern "C" Q_DECL_EXPORT void zazor_network_watch_reachability(QObject* context, std::function<void(bool)> changed,
                                                               QMetaObject::Connection* connection)
{
    // The pointer is passed on rather than a connection returned, because it is written only when
    // there is a backend to connect to.
    QtNetworkInformation::watchReachability(context, std::move(changed), connection);
}

extern "C" Q_DECL_EXPORT bool zazor_network_path_satisfied()
{
    return QtNetworkInformation::pathSatisfied();
}

extern "C" Q_DECL_EXPORT void zazor_network_look_up_proxy(const QUrl& address)
{
    // Asked only for its side effect, the lookup being set up, so the result is dropped. The call
    // returns when the answer is there and holds its thread until then.
    QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(address));
}

// The loader casts what it resolves to these types.
static_assert(std::is_same_v<decltype(&zazor_network_prepare), NetworkModule::Prepare>);
// An unmangled symbol carries no parameter types, so resolving it would succeed even after a
// signature changed on one side only. The call would then go through a pointer of the wrong type;
// here the build stops instead.
static_assert(std::is_same_v<decltype(&zazor_network_load_information), NetworkModule::LoadInformation>);
static_assert(std::is_same_v<decltype(&zazor_network_transport), NetworkModule::MakeTransport>);
static_assert(std::is_same_v<decltype(&zazor_network_medium), NetworkModule::Medium>);
static_assert(std::is_same_v<decltype(&zazor_network_watch_medium), NetworkModule::WatchMedium>);
static_assert(std::is_same_v<decltype(&zazor_network_watch_reachability), NetworkModule::WatchReachability>);
static_assert(std::is_same_v<decltype(&zazor_network_path_satisfied), NetworkModule::PathSatisfied>);
static_assert(std::is_same_v<decltype(&zazor_network_look_up_proxy), NetworkModule::LookUpProxy>);
