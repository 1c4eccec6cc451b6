#pragma once

#include "platform/secrets/SecretStore.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

// Short secrets kept as text items of one keychain service, such as the
// session's refresh token. No caching: every call goes to the secret store.
//
// Nothing here throws or reports a status to the caller: a read that fails
// looks like a missing item, and a failed write or deletion leaves the store
// as it was while the caller works on from memory. Failures are logged
// (never the value) and tell the user nothing.
class KeychainStore {
public:
    // `secrets` is the system's store unless a test gives its own.
    explicit KeychainStore(QString service, bool useDataProtectionKeychain = false,
                           std::shared_ptr<SecretStore> secrets = SecretStore::system());

    const QString& service() const { return service_; }
    // Asks for the data-protection keychain where the platform has one; the
    // Secret Service has a single kind of store and ignores it.
    bool useDataProtectionKeychain() const { return useDataProtectionKeychain_; }

    // The text stored under `key`; bytes that are not UTF-8 read with
    // replacement characters. Without interaction, a locked item is none
    // rather than a prompt.
    std::optional<QString> string(const QString& key, bool allowInteraction = true) const;
    // Stores `value` under `key`, replacing an earlier value.
    void set(const QString& value, const QString& key) const;
    void remove(const QString& key) const;
    // Deletes every item of this service, and only of this service.
    void removeAll() const;
    // Resumes once the secret store is set up for a first call
    // (SecretStore::prepared()).
    QCoro::Task<> prepared() const;

private:
    QString service_;
    bool useDataProtectionKeychain_ = false;
    std::shared_ptr<SecretStore> secrets_;
};
