/*
 * Keeps secrets in a map keyed by service and account. Reading, writing and removing throw while
 * the store is locked, before they touch the map.
 */
#include "testing/InMemorySecretStore.h"

void InMemorySecretStore::throwIfLocked() const
{
    if (locked_)
        throw SecretStoreError("the secret store is locked");
}

std::optional<QByteArray> InMemorySecretStore::read(const QString& service, const QString& account, Interaction)
{
    // Counted ahead of the lock check, so refused reads count; write() counts only once past it.
    ++reads_;
    throwIfLocked();
    auto it = secrets_.constFind({service, account});
    if (it == secrets_.cend())
        return std::nullopt;
    return *it;
}

void InMemorySecretStore::write(const QString& service, const QString& account, const QByteArray& secret)
{
    throwIfLocked();
    ++writes_;
    // With failingWrites_ at 2, the next two unlocked writes throw, keeping any earlier secret,
    // and the third is stored.
    if (failingWrites_ > 0) {
        --failingWrites_;
        throw SecretStoreError("the secret could not be stored");
    }
    secrets_.insert({service, account}, secret);
}

void InMemorySecretStore::remove(const QString& service, const QString& account)
{
    throwIfLocked();
    secrets_.remove({service, account});
}

void InMemorySecretStore::removeAll(const QString& service)
{
    throwIfLocked();
    for (auto it = secrets_.begin(); it != secrets_.end();) {
        // erase gives the following entry, so only the other branch steps on.
        if (it.key().first == service)
            it = secrets_.erase(it);
        else
            ++it;
    }
}

bool InMemorySecretStore::contains(const QString& service, const QString& account) const
{
    // Answers while locked too, without counting a read.
    return secrets_.contains({service, account});
}

QCoro::Task<> InMemorySecretStore::prepared()
{
    const SharedOutcome<bool> setUp = setUp_;
    co_await setUp;
}
