#pragma once

#include "platform/network/NetworkMedium.h"

#include <QCoro/QCoroTask>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class HttpTransport;
class QObject;
class QUrl;

// The network module (libzazor_network.so): Qt Network and the libraries
// behind it (TLS, Kerberos, the proxy lookup, the decompressors), which the
// exchanges, the system's network information and the secure transport's
// set-up need and a start's first frame does not. A start loads it on a
// worker once its first frame is on screen (prepared()); whatever needs it
// earlier, or without waiting, loads it then.
class NetworkModule {
public:
    static constexpr const char* moduleName = "zazor_network";

    // The secure transport's set-up: its backend and the TLS library behind
    // it loaded, the default configuration made. Any thread.
    using Prepare = void (*)();
    static constexpr const char* prepareSymbol = "zazor_network_prepare";
    // Loads the plug-ins of the system's network information and what they
    // link (see NetworkMedia::prepared). Any thread.
    using LoadInformation = void (*)();
    static constexpr const char* loadInformationSymbol = "zazor_network_load_information";
    // The entries below run on the main thread.
    // A transport of the module's own, a child of `parent`.
    using MakeTransport = HttpTransport* (*)(QObject* parent);
    static constexpr const char* makeTransportSymbol = "zazor_network_transport";
    // The link's medium and its changes while `context` lives (see NetworkMedia).
    using Medium = NetworkMedium (*)();
    static constexpr const char* mediumSymbol = "zazor_network_medium";
    using WatchMedium = void (*)(QObject* context, std::function<void(NetworkMedium)> changed);
    static constexpr const char* watchMediumSymbol = "zazor_network_watch_medium";
    // The reachability's changes while `context` lives, through `connection`
    // (left unset without a backend), and whether a path exists now.
    using WatchReachability = void (*)(QObject* context, std::function<void(bool satisfied)> changed,
                                       QMetaObject::Connection* connection);
    static constexpr const char* watchReachabilitySymbol = "zazor_network_watch_reachability";
    using PathSatisfied = bool (*)();
    static constexpr const char* pathSatisfiedSymbol = "zazor_network_path_satisfied";
    // Asks the system's proxy lookup for `address` once. Any thread.
    using LookUpProxy = void (*)(const QUrl& address);
    static constexpr const char* lookUpProxySymbol = "zazor_network_look_up_proxy";

    struct Entries {
        Prepare prepare = nullptr;
        LoadInformation loadInformation = nullptr;
        MakeTransport makeTransport = nullptr;
        Medium medium = nullptr;
        WatchMedium watchMedium = nullptr;
        WatchReachability watchReachability = nullptr;
        PathSatisfied pathSatisfied = nullptr;
        LookUpProxy lookUpProxy = nullptr;
    };

    // The module's entry points, loaded on the first call (on any thread; a
    // call meanwhile waits for that load); null, and logged, without it.
    static const Entries* entries();
    // Those of the module in the first of `folders` that has its file.
    static std::optional<Entries> entriesIn(const QStringList& folders);

    // Resumes once the module is loaded and the secure transport set up, on
    // a worker, the first call starting it; after a few seconds at most,
    // when that has not come back. Main thread only.
    static QCoro::Task<> prepared();
    // The system's proxy lookup is set up by the first query of a run (the
    // thread and configuration of the library behind Qt's system proxies,
    // the services list a scheme's port is read from), and every exchange
    // asks for its proxy on the thread that starts it. Resumes once a query
    // for `address` has been answered on a worker, the first call starting
    // it, so that the window's first exchange finds the lookup set up; after
    // a few seconds at most. The answer is not kept: each exchange still
    // asks, so a proxy changed meanwhile is the one used. Main thread only.
    static QCoro::Task<> proxiesLookedUp(const QUrl& address);

    // The program's transport: the module's, made at its first exchange
    // (which loads the module there when nothing loaded it before). Without
    // the module every exchange fails as networkSessionFailed, said once in
    // the log. A child of the application. Main thread only.
    static HttpTransport* transport();
    // A transport of its own (its own connections and cookies), made the
    // same way; it goes with `owner` and takes its exchanges with it.
    static HttpTransport* makeTransport(QObject* owner);
    // The same with the module of the first of `folders` that has its file.
    static HttpTransport* transportIn(const QStringList& folders, QObject* parent);
};
