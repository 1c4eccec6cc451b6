#pragma once

#include "api/finance/FinanceOperationDraft.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceRoute.h"
#include "api/schema/Schemas/FinanceShare.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// The fields of the record form and what follows from them, apart from any
// widget: amounts stay text as typed and are read in their asset's decimals
// only when a value is needed; identifiers are texts, empty for none.
struct FinanceOperationForm {
    using Kind = Components::Schemas::FinanceOperationKind;
    using Account = Components::Schemas::FinanceAccount;

    // What the form reads of the finance model.
    struct Inputs {
        std::optional<Components::Schemas::FinanceOverview> overview;
        QList<Components::Schemas::FinanceRoute> routes;
        QList<Components::Schemas::FinanceShare> activeShares;
    };

    struct BalanceRow {
        QString name;
        QString code;
        __int128 before = 0;
        __int128 after = 0;
    };

    // The route choice that stands for a route still to be created.
    static inline const QString newRoute = QStringLiteral("new");
    static inline const QString fallbackAsset = QStringLiteral("RUB");

    std::optional<Components::Schemas::FinanceOperation> operation;
    Kind kind = Kind::expense;
    QString accountId;
    QString asset;
    QString amount;
    bool planned = false;
    QString categoryId;
    QString objectId;
    QDateTime day;
    QString note;
    QString routeId;
    QString routeName;
    QString originalAsset;
    QString originalAmount;
    QString toId;
    QString toAsset;
    QString toAmount;
    QString fee;
    QString feeAccountId;
    QString shareId;
    // A route made by a save whose record then failed, with the name it was
    // made with.
    struct CreatedRoute {
        QString id;
        QString name;
    };
    std::optional<CreatedRoute> createdRoute;

    // Fills the fields from the edited record, or from defaults.
    static FinanceOperationForm prepared(const Inputs& inputs, std::optional<Components::Schemas::FinanceOperation> operation,
                                         Kind initialKind, const QDateTime& now);

    // The accounts offered: those not archived, and those the edited record uses.
    QList<Account> accounts(const Inputs& inputs) const;
    std::optional<Account> account(const Inputs& inputs, const QString& id) const;
    std::optional<QString> accountShareId(const Inputs& inputs) const;
    // Routes not archived, and the one chosen.
    QList<Components::Schemas::FinanceRoute> routes(const Inputs& inputs) const;

    std::optional<QString> amountMinor() const;
    std::optional<QString> toAmountMinor() const;
    std::optional<QString> feeMinor(const Inputs& inputs) const;
    std::optional<QString> originalMinor() const;
    QString feeAsset(const Inputs& inputs) const;
    std::optional<QString> rateText() const;
    QList<BalanceRow> balancePreview(const Inputs& inputs) const;
    QDateTime operationTime(const QDateTime& now) const;

    // Sets the account and, when it holds assets, its first asset.
    void chooseAccount(const Inputs& inputs, const QString& id);
    void chooseToAccount(const Inputs& inputs, const QString& id);
    // A new kind forgets the category.
    void chooseKind(Kind chosen);
    void setOriginalAsset(const QString& text);
    void setRouteName(const QString& text);
    void setNote(const QString& text);

    // The first check that fails, as the text the form shows; none when the
    // fields make a record.
    std::optional<QString> problem(const Inputs& inputs) const;
    // Whether a save has nothing to do (a new route without a name).
    bool waitsForRouteName() const;
    // The name a new route is made with: the typed one without its outer
    // spaces and tabs.
    QString newRouteName() const;
    // The route an earlier save made, while the name is still the one it
    // was made with: a second save uses it instead of making another.
    std::optional<QString> reusableRouteId() const;
    FinanceOperationDraft draft(const Inputs& inputs, const std::optional<QString>& routeMade, const QDateTime& now) const;
};
