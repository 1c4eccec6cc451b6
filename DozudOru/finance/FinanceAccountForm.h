#pragma once

#include "api/finance/FinanceAccountPatch.h"
#include "api/schema/Schemas/CreateFinanceAccountBody.h"
#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceInstitution.h"
#include "api/schema/Schemas/FinanceOverview.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>
#include <variant>

// The fields of the account form and what a save makes of them, apart from
// any widget. Balances stay text as typed and are read in their asset's
// decimals only when the form is saved.
struct FinanceAccountForm {
    using Account = Components::Schemas::FinanceAccount;
    using Kind = Components::Schemas::FinanceAccountKind;
    using Institution = Components::Schemas::FinanceInstitution;

    struct AssetRow {
        QUuid id = QUuid::createUuid();
        QString code;
        QString opening;
    };

    static constexpr qsizetype nameLimit = 60;
    static constexpr qsizetype cardsLimit = 60;
    static constexpr qsizetype codeLimit = 24;
    static constexpr qsizetype rowLimit = 30;
    static constexpr qsizetype chipLimit = 8;

    std::optional<Account> account;
    QString name;
    Kind kind = Kind::card;
    std::optional<QString> institutionId;
    QString query;
    QList<AssetRow> assets;
    QString shareId;
    QString cards;

    // Fills the fields from the edited account, or a new card account in
    // the base asset ("RUB" before the first load).
    static FinanceAccountForm prepared(std::optional<Account> account, const std::optional<QString>& baseAsset);

    // The catalogue chips: those whose name holds the query, or without a
    // query those that suit the kind; at most eight.
    QList<Institution> institutionOptions(const std::optional<Components::Schemas::FinanceOverview>& overview) const;
    void chooseInstitution(const Institution& institution);

    void setName(const QString& text);
    void setCards(const QString& text);
    void setCode(qsizetype row, const QString& text);
    bool canAddAsset() const;
    void addAsset();
    bool showsCards() const { return kind == Kind::card || !cards.isEmpty(); }

    // What a save sends: the body of a new account, the patch of an edited
    // one, or the text of the first check that fails.
    using Request = std::variant<Components::Schemas::CreateFinanceAccountBody, FinanceAccountPatch, QString>;
    Request request(const QDateTime& now) const;
    // The patch that archives an active account or brings back an archived one.
    FinanceAccountPatch archivePatch() const;
};
