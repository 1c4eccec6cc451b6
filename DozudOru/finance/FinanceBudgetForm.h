#pragma once

#include "api/finance/FinanceBudgetPatch.h"
#include "api/schema/Schemas/CreateFinanceBudgetBody.h"
#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceBudget.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The fields of the budget form and what a save makes of them, apart from
// any widget. The limit stays text as typed and is read in its asset's
// decimals whenever the form asks whether it is complete.
struct FinanceBudgetForm {
    using Budget = Components::Schemas::FinanceBudget;
    using Period = Components::Schemas::FinanceBudgetPeriod;
    using Scope = Components::Schemas::FinanceBudgetScope;

    // The thresholds offered besides the default one (0).
    static inline const QList<qint64> thresholds = {50, 60, 70, 80, 90, 100};

    std::optional<Budget> budget;
    QString name;
    QString asset = QStringLiteral("RUB");
    QString amount;
    Period period = Period::month;
    Scope scope = Scope::category;
    QString categoryId;
    QString objectId;
    bool economy = false;
    qint64 warnAt = 0;

    static FinanceBudgetForm prepared(std::optional<Budget> budget, const std::optional<QString>& baseAsset);

    void setName(const QString& text);
    // The limit in minor units, none unless it reads above zero in the asset.
    std::optional<QString> limitMinor() const;
    bool complete() const;
    // The base asset, then those of the active accounts, then the edited
    // budget's own.
    QStringList assetChoices(const std::optional<QString>& baseAsset,
                             const QList<Components::Schemas::FinanceAccount>& activeAccounts) const;
    // The default threshold the first entry names: 50 when saving, else 80.
    qint64 defaultThreshold() const { return economy ? 50 : 80; }

    // Either body for a complete form; nothing when it is not.
    std::optional<Components::Schemas::CreateFinanceBudgetBody> createBody(const QDateTime& now) const;
    std::optional<FinanceBudgetPatch> patch() const;
    // Archives an active budget or restores an archived one, nothing else.
    FinanceBudgetPatch archivePatch() const;
};
