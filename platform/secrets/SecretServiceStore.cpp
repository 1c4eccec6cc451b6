#include "platform/secrets/SecretServiceStore.h"

#include "platform/async/AsideOnce.h"
#include "platform/modules/FeatureModule.h"

namespace secret_service_store {

using OpenStore = SecretStore* (*)();

// The module's store, opened once for the process (a static's start is
// safe from any thread) and kept to its end; none when the module cannot be
// loaded.
SecretStore* openedStore()
{
    static SecretStore* const store = [] {
        const auto open = reinterpret_cast<OpenStore>(
            FeatureModule::resolve(SecretServiceStore::moduleName, SecretServiceStore::openStoreSymbol));
        return open ? open() : nullptr;
    }();
    return store;
}

}  // namespace secret_service_store

SecretStore& SecretServiceStore::backend()
{
    SecretStore* store = secret_service_store::openedStore();
    if (!store)
        throw SecretStoreError("the secret store cannot be reached: its module is missing");
    return *store;
}

QCoro::Task<> SecretServiceStore::prepared()
{
    // The module brings libsecret, GIO and their libraries: loading them
    // takes milliseconds. Longer than that on a slow machine; a call after
    // the limit loads what is left itself.
    static AsideOnce opened([] { secret_service_store::openedStore(); }, std::chrono::milliseconds(3000));
    co_await opened.done();
}

std::optional<QByteArray> SecretServiceStore::read(const QString& service, const QString& account,
                                                   Interaction interaction)
{
    return backend().read(service, account, interaction);
}

void SecretServiceStore::write(const QString& service, const QString& account, const QByteArray& secret)
{
    backend().write(service, account, secret);
}

void SecretServiceStore::remove(const QString& service, const QString& account)
{
    backend().remove(service, account);
}

void SecretServiceStore::removeAll(const QString& service)
{
    backend().removeAll(service);
}

std::shared_ptr<SecretServiceStore> SecretServiceStore::shared()
{
    static const auto store = std::make_shared<SecretServiceStore>();
    return store;
}

std::shared_ptr<SecretStore> SecretStore::system()
{
    return SecretServiceStore::shared();
}
