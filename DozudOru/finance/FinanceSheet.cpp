/*
 * Describes which form is open, as a plain value. Each factory starts from the default sheet and
 * sets only what its kind needs, and id() condenses kind and record into a text, so that two
 * sheets for the same record compare equal by id.
 */
#include "DozudOru/finance/FinanceSheet.h"

using Components::Schemas::FinanceOperationKind;

FinanceSheet FinanceSheet::newOperation(FinanceOperationKind kind)
{
    // The kind is left alone, since a default sheet is already an operation.
    FinanceSheet sheet;
    sheet.operationKind = kind;
    return sheet;
}

FinanceSheet FinanceSheet::editOperation(const Components::Schemas::FinanceOperation& operation)
{
    FinanceSheet sheet;
    sheet.operation = operation;
    // Copied so that operationKind also holds for an edited operation, not the default expense.
    sheet.operationKind = operation.kind;
    return sheet;
}

FinanceSheet FinanceSheet::forAccount(std::optional<Components::Schemas::FinanceAccount> account)
{
    FinanceSheet sheet;
    sheet.kind = Kind::account;
    sheet.account = std::move(account);
    return sheet;
}

FinanceSheet FinanceSheet::forBudget(std::optional<Components::Schemas::FinanceBudget> budget)
{
    FinanceSheet sheet;
    sheet.kind = Kind::budget;
    sheet.budget = std::move(budget);
    return sheet;
}

FinanceSheet FinanceSheet::plain(Kind kind)
{
    FinanceSheet sheet;
    sheet.kind = kind;
    return sheet;
}

FinanceSheet FinanceSheet::forShare(Kind kind, const QString& shareId)
{
    // The kind is not checked; only shareInvite and shareSettings bring shareId into the id.
    FinanceSheet sheet;
    sheet.kind = kind;
    sheet.shareId = shareId;
    return sheet;
}

FinanceSheet FinanceSheet::forDebt(std::optional<Components::Schemas::FinanceDebt> debt)
{
    FinanceSheet sheet;
    sheet.kind = Kind::debt;
    sheet.debt = std::move(debt);
    return sheet;
}

QString FinanceSheet::id() const
{
    // Takes an optional of any record with an id: an account "7" gives "account-7", an empty one
    // "account-new".
    const auto orNew = [](const QString& prefix, const auto& record) {
        return prefix + (record ? record->id : QStringLiteral("new"));
    };
    switch (kind) {
    case Kind::operation:
        // A new operation is told apart by its kind, so changing the kind changes the id.
        return QStringLiteral("op-") + (operation ? operation->id : toRaw(operationKind));
    case Kind::account: return orNew(QStringLiteral("account-"), account);
    case Kind::category: return QStringLiteral("category");
    case Kind::object: return QStringLiteral("object");
    case Kind::shareNew: return QStringLiteral("share-new");
    case Kind::shareInvite: return QStringLiteral("share-invite-") + shareId;
    case Kind::shareSettings: return QStringLiteral("share-settings-") + shareId;
    case Kind::debt: return orNew(QStringLiteral("debt-"), debt);
    case Kind::budget: return orNew(QStringLiteral("budget-"), budget);
    }
    // Reached only by a value outside the enum. The switch has no default, which lets compilers
    // warn about a kind added without a case.
    return QString();
}
