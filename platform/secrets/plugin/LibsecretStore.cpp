#include "platform/secrets/plugin/LibsecretStore.h"

#include <QtCore/QtGlobal>

#include <libsecret/secret.h>

namespace secret_service_backend {

// Items are matched by their two attributes only, so that items written by
// another tool under the same names are found too.
const SecretSchema schema = {
    "app.zazor.client.Secret",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

struct Attributes {
    QByteArray service;
    QByteArray account;
    GHashTable* table = g_hash_table_new(g_str_hash, g_str_equal);

    Attributes(const QString& serviceName, const std::optional<QString>& accountName)
        : service(serviceName.toUtf8()), account(accountName.value_or(QString()).toUtf8())
    {
        g_hash_table_insert(table, const_cast<char*>("service"), service.data());
        if (accountName)
            g_hash_table_insert(table, const_cast<char*>("account"), account.data());
    }
    ~Attributes() { g_hash_table_unref(table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
};

// Turns a libsecret failure into SecretStoreError. Its text names the
// operation and libsecret's reason, never the secret.
void throwIfFailed(GError* error, const char* operation)
{
    if (!error)
        return;
    const QString reason = QString::fromUtf8(error->message);
    g_error_free(error);
    throw SecretStoreError(QStringLiteral("%1 failed: %2").arg(QLatin1String(operation), reason).toStdString());
}

SecretService* service()
{
    GError* error = nullptr;
    // The shared proxy of the session bus's service; libsecret keeps it
    // for the life of the process.
    SecretService* proxy = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    throwIfFailed(error, "connecting to the secret service");
    return proxy;
}

struct ItemList {
    GList* items = nullptr;
    ~ItemList() { g_list_free_full(items, g_object_unref); }
};

}  // namespace secret_service_backend

using secret_service_backend::Attributes;
using secret_service_backend::ItemList;
using secret_service_backend::schema;
using secret_service_backend::service;
using secret_service_backend::throwIfFailed;

std::optional<QByteArray> LibsecretStore::read(const QString& serviceName, const QString& account,
                                                   Interaction interaction)
{
    SecretService* proxy = service();
    const Attributes attributes(serviceName, account);
    int flags = SECRET_SEARCH_LOAD_SECRETS;
    // Unlocking a locked collection shows the desktop's password prompt.
    if (interaction == Interaction::allowed)
        flags |= SECRET_SEARCH_UNLOCK;
    GError* error = nullptr;
    ItemList found;
    found.items = secret_service_search_sync(proxy, &schema, attributes.table, SecretSearchFlags(flags), nullptr,
                                             &error);
    g_object_unref(proxy);
    throwIfFailed(error, "reading a secret");
    for (GList* node = found.items; node; node = node->next) {
        auto* item = static_cast<SecretItem*>(node->data);
        SecretValue* value = secret_item_get_secret(item);
        if (!value)
            continue;  // locked, and not to be unlocked now
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        QByteArray secret(bytes, qsizetype(length));
        secret_value_unref(value);
        return secret;
    }
    // Found, but locked: the user declined to unlock, or was not to be asked.
    if (found.items)
        throw SecretStoreError("reading a secret failed: the keyring is locked");
    return std::nullopt;
}

void LibsecretStore::write(const QString& serviceName, const QString& account, const QByteArray& secret)
{
    SecretService* proxy = service();
    const Attributes attributes(serviceName, account);
    const QByteArray label = (serviceName + QLatin1Char(' ') + account).toUtf8();
    SecretValue* value = secret_value_new(secret.constData(), secret.size(), "application/octet-stream");
    GError* error = nullptr;
    // Replaces an item with the same attributes instead of adding a second one.
    secret_service_store_sync(proxy, &schema, attributes.table, SECRET_COLLECTION_DEFAULT, label.constData(), value,
                              nullptr, &error);
    secret_value_unref(value);
    g_object_unref(proxy);
    throwIfFailed(error, "storing a secret");
}

void LibsecretStore::remove(const QString& serviceName, const QString& account)
{
    SecretService* proxy = service();
    const Attributes attributes(serviceName, account);
    GError* error = nullptr;
    secret_service_clear_sync(proxy, &schema, attributes.table, nullptr, &error);
    g_object_unref(proxy);
    throwIfFailed(error, "removing a secret");
}

void LibsecretStore::removeAll(const QString& serviceName)
{
    SecretService* proxy = service();
    const Attributes attributes(serviceName, std::nullopt);
    GError* error = nullptr;
    secret_service_clear_sync(proxy, &schema, attributes.table, nullptr, &error);
    g_object_unref(proxy);
    throwIfFailed(error, "removing the secrets of a service");
}

extern "C" Q_DECL_EXPORT SecretStore* zazor_open_secret_store()
{
    return new LibsecretStore;
}
