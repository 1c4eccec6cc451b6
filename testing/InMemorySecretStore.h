#pragma once

#include "platform/async/SharedOutcome.h"
#include "platform/secrets/SecretStore.h"

#include <QtCore/QMap>
#include <QtCore/QPair>

// A secret store in memory for tests: it can be locked (every access throws)
// and can be told to fail its next writes.
class InMemorySecretStore final : public SecretStore {
public:
    // A locked store cannot be read either way: no user is there to unlock it.
    std::optional<QByteArray> read(const QString& service, const QString& account,
                                   Interaction interaction = Interaction::allowed) override;
    void write(const QString& service, const QString& account, const QByteArray& secret) override;
    void remove(const QString& service, const QString& account) override;
    void removeAll(const QString& service) override;
    // Waits while the set-up is held (a store whose libraries still load).
    QCoro::Task<> prepared() override;

    void setLocked(bool locked) { locked_ = locked; }
    bool isLocked() const { return locked_; }
    // The next `count` writes throw and store nothing.
    void failNextWrites(int count = 1) { failingWrites_ = count; }

    bool contains(const QString& service, const QString& account) const;
    int count() const { return int(secrets_.size()); }
    int writeCount() const { return writes_; }
    int readCount() const { return reads_; }
    // Holds prepared() until finishSetUp().
    void holdSetUp() { setUp_ = SharedOutcome<bool>(); }
    void finishSetUp() { setUp_.resolve(true); }

private:
    void throwIfLocked() const;

    QMap<QPair<QString, QString>, QByteArray> secrets_;
    bool locked_ = false;
    int failingWrites_ = 0;
    int writes_ = 0;
    int reads_ = 0;
    SharedOutcome<bool> setUp_ = [] {
        SharedOutcome<bool> done;
        done.resolve(true);
        return done;
    }();
};
