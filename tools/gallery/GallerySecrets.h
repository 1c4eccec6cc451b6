#pragma once

#include "platform/secrets/SecretStore.h"

#include <QtCore/QHash>

// Keeps a gallery session's secrets in memory: nothing reaches a keyring.
class GallerySecrets final : public SecretStore {
public:
    std::optional<QByteArray> read(const QString& service, const QString& account, Interaction) override;
    void write(const QString& service, const QString& account, const QByteArray& secret) override;
    void remove(const QString& service, const QString& account) override;
    void removeAll(const QString&) override;

private:
    QHash<QString, QByteArray> items_;
};
