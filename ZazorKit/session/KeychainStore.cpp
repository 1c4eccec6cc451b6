/*
 * Passes each call to the shared secret store under one service name, turning text to UTF-8 on the
 * way in and back on the way out. Store errors end here: they are logged with the key or service,
 * and the caller gets no value or simply carries on. Code that must know whether a write took
 * effect has to read the value back.
 */
#include "ZazorKit/session/KeychainStore.h"


#include <QtCore/QLoggingCategory>

namespace keychain_store {

Q_LOGGING_CATEGORY(logKeychain, "app.zazor.client.keychain")

}  // namespace keychain_store

using keychain_store::logKeychain;

KeychainStore::KeychainStore(QString service, bool useDataProtectionKeychain, std::shared_ptr<SecretStore> secrets)
    : service_(std::move(service)), useDataProtectionKeychain_(useDataProtectionKeychain), secrets_(std::move(secrets))
{
}

QCoro::Task<> KeychainStore::prepared() const
{
    // The coroutine holds its own reference, so the store stays alive even if this object is
    // destroyed while the call is suspended.
    const std::shared_ptr<SecretStore> secrets = secrets_;
    co_await secrets->prepared();
}

std::optional<QString> KeychainStore::string(const QString& key, bool allowInteraction) const
{
    const auto interaction = allowInteraction ? SecretStore::Interaction::allowed : SecretStore::Interaction::forbidden;
    // A missing item and a failed read both return none; only the failure leaves a log line.
    try {
        const std::optional<QByteArray> bytes = secrets_->read(service_, key, interaction);
        if (!bytes)
            return std::nullopt;
        // fromUtf8 puts U+FFFD in place of each invalid sequence.
        return QString::fromUtf8(*bytes);
    } catch (const SecretStoreError& error) {
        qCInfo(logKeychain) << "reading" << key << "of" << service_ << "failed:" << error.what();
        return std::nullopt;
    }
}

void KeychainStore::set(const QString& value, const QString& key) const
{
    try {
        secrets_->write(service_, key, value.toUtf8());
    } catch (const SecretStoreError& error) {
        qCWarning(logKeychain) << "storing" << key << "of" << service_ << "failed:" << error.what();
    }
}

void KeychainStore::remove(const QString& key) const
{
    try {
        secrets_->remove(service_, key);
    } catch (const SecretStoreError& error) {
        qCWarning(logKeychain) << "removing" << key << "of" << service_ << "failed:" << error.what();
    }
}

void KeychainStore::removeAll() const
{
    try {
        secrets_->removeAll(service_);
    } catch (const SecretStoreError& error) {
        qCWarning(logKeychain) << "removing the items of" << service_ << "failed:" << error.what();
    }
}
