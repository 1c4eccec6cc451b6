#pragma once

#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceBudget.h"
#include "api/schema/Schemas/FinanceDebt.h"
#include "api/schema/Schemas/FinanceOperation.h"

#include <QtCore/QString>

#include <optional>

// The one form the finance screen shows at a time. Its identity decides
// whether storing another sheet replaces the open form.
struct FinanceSheet {
    enum class Kind { operation, account, category, object, shareNew, shareInvite, shareSettings, debt, budget };

    Kind kind = Kind::operation;
    std::optional<Components::Schemas::FinanceOperation> operation;
    Components::Schemas::FinanceOperationKind operationKind = Components::Schemas::FinanceOperationKind::expense;
    std::optional<Components::Schemas::FinanceAccount> account;
    std::optional<Components::Schemas::FinanceDebt> debt;
    std::optional<Components::Schemas::FinanceBudget> budget;
    QString shareId;

    static FinanceSheet newOperation(Components::Schemas::FinanceOperationKind kind);
    static FinanceSheet editOperation(const Components::Schemas::FinanceOperation& operation);
    static FinanceSheet forAccount(std::optional<Components::Schemas::FinanceAccount> account);
    static FinanceSheet forBudget(std::optional<Components::Schemas::FinanceBudget> budget);
    static FinanceSheet plain(Kind kind);
    // shareInvite or shareSettings of one budget.
    static FinanceSheet forShare(Kind kind, const QString& shareId);
    // None opens the form for a new debt.
    static FinanceSheet forDebt(std::optional<Components::Schemas::FinanceDebt> debt);

    // "op-<id>" or "op-expense", "account-new", "share-invite-<id>"…
    QString id() const;
};
