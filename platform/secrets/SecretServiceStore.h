#pragma once

#include "platform/secrets/SecretStore.h"

#include <memory>

// The desktop's Secret Service (GNOME Keyring, KWallet). The calls go to
// the store of the module libzazor_secrets.so, loaded on the first call, so
// that a start that reads no secret maps none of its libraries. Calls block
// on the session bus, as the keychain's do. Without the module every call
// throws SecretStoreError: nothing falls back to a plain file.
class SecretServiceStore final : public SecretStore {
public:
    // The name of the module and its entry point, which returns a new store.
    static constexpr const char* moduleName = "zazor_secrets";
    static constexpr const char* openStoreSymbol = "zazor_open_secret_store";

    std::optional<QByteArray> read(const QString& service, const QString& account,
                                   Interaction interaction = Interaction::allowed) override;
    void write(const QString& service, const QString& account, const QByteArray& secret) override;
    void remove(const QString& service, const QString& account) override;
    void removeAll(const QString& service) override;
    // The module is loaded on a worker, the first call starting it.
    QCoro::Task<> prepared() override;

    static std::shared_ptr<SecretServiceStore> shared();

private:
    static SecretStore& backend();
};
