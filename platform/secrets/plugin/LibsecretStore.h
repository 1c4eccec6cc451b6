#pragma once

#include "platform/secrets/SecretStore.h"

// The Secret Service through libsecret's synchronous calls, in the module
// libzazor_secrets.so (libsecret brings GIO and six more libraries that a
// start need not map). Each secret is one item of the default collection,
// found by the attributes "service" and "account"; its bytes are stored as
// they are, and the service's session encrypts them on the bus.
class LibsecretStore final : public SecretStore {
public:
    std::optional<QByteArray> read(const QString& service, const QString& account,
                                   Interaction interaction = Interaction::allowed) override;
    void write(const QString& service, const QString& account, const QByteArray& secret) override;
    void remove(const QString& service, const QString& account) override;
    void removeAll(const QString& service) override;
};
