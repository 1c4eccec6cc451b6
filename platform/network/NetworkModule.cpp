#include "platform/network/NetworkModule.h"

#include "platform/async/AsideOnce.h"
#include "platform/modules/FeatureModule.h"
#include "platform/network/HttpTransport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <chrono>

namespace network_module {

Q_LOGGING_CATEGORY(log, "app.zazor.client.network")

// Longer than loading the module and the set-up take on a slow machine; an
// exchange then goes on and sets up what is left itself.
constexpr std::chrono::milliseconds limit{3000};

template <class Entry> bool resolve(const QStringList& folders, const char* symbol, Entry& entry)
{
    entry = reinterpret_cast<Entry>(FeatureModule::resolveIn(folders, NetworkModule::moduleName, symbol));
    return entry != nullptr;
}

// What an exchange is when there is no module to make it: it fails, from
// the event loop as a real one would, as a network that cannot be used.
class UnloadedExchange final : public HttpExchange {
public:
    UnloadedExchange(QUrl url, QObject* parent) : HttpExchange(parent), url_(std::move(url))
    {
        QTimer::singleShot(0, this, [this] { end(NetworkFailure::networkSessionFailed); });
    }

    QUrl url() const override { return url_; }
    int status() const override { return 0; }
    std::optional<QByteArray> header(QByteArrayView) const override { return std::nullopt; }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray readAll() override { return {}; }
    bool isFinished() const override { return failure_ != NetworkFailure::none; }
    NetworkFailure failure() const override { return failure_; }
    QString errorString() const override
    {
        if (failure_ == NetworkFailure::cancelled)
            return QStringLiteral("Operation canceled");
        return failure_ == NetworkFailure::none ? QString() : QStringLiteral("the network module could not be loaded");
    }
    void abort() override { end(NetworkFailure::cancelled); }

private:
    void end(NetworkFailure failure)
    {
        if (isFinished())
            return;
        failure_ = failure;
        if (events.finished)
            events.finished();
    }

    QUrl url_;
    NetworkFailure failure_ = NetworkFailure::none;
};

// The program's side of the module's transport: it stands for it from the
// start, makes it at the first exchange and hands every exchange on.
class ModuleTransport final : public HttpTransport {
public:
    using Make = std::function<HttpTransport*(QObject* parent)>;

    ModuleTransport(Make make, QObject* parent) : HttpTransport(parent), make_(std::move(make)) {}

    HttpExchange* start(HttpRequest request) override
    {
        if (!tried_) {
            tried_ = true;
            made_ = make_(this);
            if (!made_)
                qCWarning(log) << "the network module could not be loaded: every exchange fails";
        }
        if (!made_)
            return new UnloadedExchange(request.url, this);
        // The exchange is the made transport's child, which is this one's:
        // it goes with this transport all the same.
        return made_->start(std::move(request));
    }

private:
    Make make_;
    bool tried_ = false;
    QPointer<HttpTransport> made_;
};

}  // namespace network_module

std::optional<NetworkModule::Entries> NetworkModule::entriesIn(const QStringList& folders)
{
    using network_module::resolve;
    Entries entries;
    if (resolve(folders, prepareSymbol, entries.prepare) && resolve(folders, loadInformationSymbol, entries.loadInformation)
        && resolve(folders, makeTransportSymbol, entries.makeTransport) && resolve(folders, mediumSymbol, entries.medium)
        && resolve(folders, watchMediumSymbol, entries.watchMedium)
        && resolve(folders, watchReachabilitySymbol, entries.watchReachability)
        && resolve(folders, pathSatisfiedSymbol, entries.pathSatisfied)
        && resolve(folders, lookUpProxySymbol, entries.lookUpProxy))
        return entries;
    return std::nullopt;
}

const NetworkModule::Entries* NetworkModule::entries()
{
    static const std::optional<Entries> loaded = entriesIn(FeatureModule::folders(FeatureModule::programFolder()));
    return loaded ? &*loaded : nullptr;
}

QCoro::Task<> NetworkModule::prepared()
{
    static AsideOnce loaded(
        [] {
            if (const Entries* module = entries())
                module->prepare();
        },
        network_module::limit);
    co_await loaded.done();
}

QCoro::Task<> NetworkModule::proxiesLookedUp(const QUrl& address)
{
    static AsideOnce lookedUp(
        [address] {
            if (const Entries* module = entries())
                module->lookUpProxy(address);
        },
        network_module::limit);
    co_await lookedUp.done();
}

HttpTransport* NetworkModule::transport()
{
    static QPointer<HttpTransport> transport;
    if (!transport)
        transport = makeTransport(QCoreApplication::instance());
    return transport;
}

HttpTransport* NetworkModule::makeTransport(QObject* owner)
{
    return new network_module::ModuleTransport(
        [](QObject* parent) -> HttpTransport* {
            const Entries* module = entries();
            return module ? module->makeTransport(parent) : nullptr;
        },
        owner);
}

HttpTransport* NetworkModule::transportIn(const QStringList& folders, QObject* parent)
{
    return new network_module::ModuleTransport(
        [folders](QObject* parent) -> HttpTransport* {
            MakeTransport make = nullptr;
            return network_module::resolve(folders, makeTransportSymbol, make) ? make(parent) : nullptr;
        },
        parent);
}
