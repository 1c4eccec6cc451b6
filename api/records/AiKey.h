#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// A provider key the user registered with the service, as the service
// describes it. The key itself never comes back; `hint` lets the user
// recognise it. A user has at most one key per provider.
struct AiKey {
    QString provider;
    QString hint;
    std::optional<QString> folderId;
    // "ok" or "invalid"; other words read unchanged.
    QString state;
    // The service's date texts, compared as text and never interpreted here.
    std::optional<QString> addedAt;
    std::optional<QString> lastUsedAt;

    const QString& id() const { return provider; }

    bool operator==(const AiKey&) const = default;

    static AiKey fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
