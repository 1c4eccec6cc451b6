#pragma once

#include "platform/secrets/SecretStore.h"

#include <memory>

// The desktop's Secret Service (GNOME Keyring, KWallet) through libsecret's
// synchronous calls. Each secret is one item of the default collection,
// found by the attributes "service" and "account"; its bytes are stored as
// they are. Calls block on the session bus, as the keychain's do.
class SecretServiceStore final : public SecretStore {
public:
    std::optional<QByteArray> read(const QString& service, const QString& account,
                                   Interaction interaction = Interaction::allowed) override;
    void write(const QString& service, const QString& account, const QByteArray& secret) override;
    void remove(const QString& service, const QString& account) override;
    void removeAll(const QString& service) override;

    static std::shared_ptr<SecretServiceStore> shared();
};
