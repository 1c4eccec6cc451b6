#pragma once

#include "api/records/Patch.h"
#include "api/schema/Schemas/FinanceAutoSource.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The change body of a finance account: "expectedVersion" always, the plain
// optional fields only when present, and the institution, shared space and
// automatic source by their patch (left out, null to clear, or the value).
struct FinanceAccountPatch {
    // One asset of the account with its opening balance (minor-unit text).
    struct Asset {
        QString code;
        QString opening;

        bool operator==(const Asset&) const = default;
        static Asset fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // Every field in declaration order; all but the version default to
    // absent or unchanged.
    explicit FinanceAccountPatch(qint64 expectedVersion, std::optional<QString> name = {},
                                 Patch<QString> institutionId = {}, std::optional<QList<Asset>> assets = {},
                                 std::optional<bool> archived = {}, Patch<QString> shareId = {},
                                 std::optional<QList<QString>> cards = {},
                                 Patch<Components::Schemas::FinanceAutoSource> autoSource = {})
        : expectedVersion(expectedVersion), name(std::move(name)), institutionId(std::move(institutionId)),
          assets(std::move(assets)), archived(std::move(archived)), shareId(std::move(shareId)),
          cards(std::move(cards)), autoSource(std::move(autoSource))
    {
    }

    qint64 expectedVersion = 0;
    // A name can be set, never cleared.
    std::optional<QString> name;
    Patch<QString> institutionId;
    // The whole new list; an empty list is sent.
    std::optional<QList<Asset>> assets;
    std::optional<bool> archived;
    Patch<QString> shareId;
    std::optional<QList<QString>> cards;
    Patch<Components::Schemas::FinanceAutoSource> autoSource;

    bool operator==(const FinanceAccountPatch&) const = default;
    QJsonValue toJson() const;
};
