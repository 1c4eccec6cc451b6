#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <stdexcept>

// A failure of the secret store (locked, refused, unavailable). Its message
// never contains a secret.
class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's store of secrets (tokens, keys, codes), addressed by service
// and account. A secret never falls back to a plain file or to settings.
class SecretStore {
public:
    // Whether a read may ask the user (for example to unlock the keyring).
    // A read that must not prompt treats a secret it cannot reach silently
    // as unreadable.
    enum class Interaction { allowed, forbidden };

    virtual ~SecretStore() = default;

    // The stored secret, or none when there is none. Throws when the store
    // cannot be read (for example while it is locked).
    virtual std::optional<QByteArray> read(const QString& service, const QString& account,
                                           Interaction interaction = Interaction::allowed) = 0;
    // Stores or replaces a secret. Throws when it could not be stored.
    virtual void write(const QString& service, const QString& account, const QByteArray& secret) = 0;
    // Removes one secret; removing a missing one is not a failure.
    virtual void remove(const QString& service, const QString& account) = 0;
    // Removes every secret of a service.
    virtual void removeAll(const QString& service) = 0;
    // Resumes once a first call will not set the store up itself (load its
    // libraries): a caller that can wait for that keeps the work off its
    // thread. At once where there is nothing to set up. Main thread only.
    virtual QCoro::Task<> prepared() { co_return; }

    // The system's own store (the Secret Service on Linux), shared by the
    // whole process.
    static std::shared_ptr<SecretStore> system();
};
