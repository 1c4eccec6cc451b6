#pragma once

#include "api/records/Patch.h"
#include "api/schema/Schemas/FinanceDebtDirection.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The change body of a debt: "expectedVersion" always, the plain optional
// fields only when present, the note and due time by their patch (left out,
// null to clear, or the value). Settling a debt is {"expectedVersion", "settled"}.
struct FinanceDebtPatch {
    // The other party: a user of the service, or a person outside it (no
    // identifier, written as null).
    struct Counterparty {
        std::optional<QString> userId;
        QString name;

        bool operator==(const Counterparty&) const = default;
        QJsonValue toJson() const;
    };

    // Every field in declaration order; all but the version default to
    // absent or unchanged.
    explicit FinanceDebtPatch(qint64 expectedVersion,
                              std::optional<Components::Schemas::FinanceDebtDirection> direction = {},
                              std::optional<Counterparty> counterparty = {}, std::optional<QString> amount = {},
                              std::optional<QString> asset = {}, Patch<QString> note = {},
                              Patch<QDateTime> dueAt = {}, std::optional<bool> settled = {})
        : expectedVersion(expectedVersion), direction(std::move(direction)), counterparty(std::move(counterparty)),
          amount(std::move(amount)), asset(std::move(asset)), note(std::move(note)), dueAt(std::move(dueAt)),
          settled(std::move(settled))
    {
    }

    qint64 expectedVersion = 0;
    std::optional<Components::Schemas::FinanceDebtDirection> direction;
    std::optional<Counterparty> counterparty;
    // A minor-unit amount of `asset`.
    std::optional<QString> amount;
    std::optional<QString> asset;
    Patch<QString> note;
    Patch<QDateTime> dueAt;
    std::optional<bool> settled;

    bool operator==(const FinanceDebtPatch&) const = default;
    QJsonValue toJson() const;
};
