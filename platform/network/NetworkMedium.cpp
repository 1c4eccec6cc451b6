/*
 * Forwards questions about the network link to the entry points of a module loaded at run time,
 * and falls back when there is none: the medium is unknown and a watcher is never called. Asking
 * before prepared() resumes can load the module on the asking thread.
 */
#include "platform/network/NetworkMedium.h"

#include "platform/async/AsideOnce.h"
#include "platform/network/NetworkModule.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <chrono>

namespace network_medium {

// Loads the network module too, when nothing did before.
void loadPlugins()
{
    if (const NetworkModule::Entries* module = NetworkModule::entries())
        module->loadInformation();
}

}  // namespace network_medium

namespace NetworkMedia {

NetworkMedium current()
{
    const NetworkModule::Entries* module = NetworkModule::entries();
    return module ? module->medium() : NetworkMedium::unknown;
}

void watch(QObject* context, std::function<void(NetworkMedium)> changed)
{
    if (const NetworkModule::Entries* module = NetworkModule::entries())
        module->watchMedium(context, std::move(changed));
}

QCoro::Task<> prepared()
{
    // Static, so that all callers await the same load.
    static AsideOnce loaded(&network_medium::loadPlugins, std::chrono::milliseconds(3000));
    co_await loaded.done();
}

void whenPrepared(QObject* context, std::function<void()> work)
{
    // Owner and work are parameters, not captures: a suspended coroutine keeps its parameters,
    // while the lambda object is gone by then.
    [](QPointer<QObject> owner, std::function<void()> go) -> QCoro::Task<> {
        co_await prepared();
        if (owner)
            go();
    }(context, std::move(work));
}

bool allowsWifiOnly(NetworkMedium medium)
{
    return medium != NetworkMedium::cellular && medium != NetworkMedium::bluetooth;
}

}  // namespace NetworkMedia
