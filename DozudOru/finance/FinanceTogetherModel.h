#pragma once

#include "api/client/ZazorClient.h"
#include "api/finance/FinanceDebtPatch.h"
#include "api/finance/FinanceShareAction.h"
#include "api/schema/Schemas/CreateFinanceDebtBody.h"
#include "api/schema/Schemas/FinanceDebt.h"
#include "api/schema/Schemas/FinanceSettlement.h"
#include "api/schema/Schemas/FinanceShare.h"
#include "api/schema/Schemas/FinanceSharePerson.h"
#include "api/schema/Schemas/FinanceShareSummary.h"
#include "api/schema/Schemas/FinanceSharedAccount.h"
#include "api/schema/Schemas/FinanceSharedOperation.h"
#include "api/schema/Schemas/UpdateFinanceShareBody.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <exception>
#include <optional>

class LocalStore;

// The shared finance of an account: the budgets it keeps with other people
// (shares), the invitations to them, the people it may invite, the detail of
// every share it actively belongs to and its personal debts. A copy is kept
// in the account's store ("finance.together") so the screen has content at
// once and offline. Every change is one service call followed by a reload;
// `changed` is emitted for every change of a field (never for an equal one,
// except `details`, which always notifies).
class FinanceTogetherModel : public QObject {
    Q_OBJECT
public:
    using Share = Components::Schemas::FinanceShare;
    using Person = Components::Schemas::FinanceSharePerson;
    using Debt = Components::Schemas::FinanceDebt;
    using Transfer = Components::Schemas::FinanceShareSummary::TransfersPayloadPayload;

    // What is loaded for one share.
    struct Detail {
        std::optional<Components::Schemas::FinanceShareSummary> summary;
        QList<Components::Schemas::FinanceSharedAccount> accounts;
        QList<Components::Schemas::FinanceSharedOperation> operations;
        std::optional<QString> operationsCursor;
        QList<Components::Schemas::FinanceSettlement> settlements;
        std::optional<QString> settlementsCursor;

        static Detail fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
        bool operator==(const Detail&) const = default;
    };

    // `store` may be null (nothing is cached then). Restores the cached
    // state; fetches nothing.
    FinanceTogetherModel(ZazorClient client, LocalStore* store, QString me, QObject* parent = nullptr);

    const QString& me() const { return me_; }
    const QList<Share>& shares() const { return shares_; }
    const QList<Person>& people() const { return people_; }
    const QMap<QString, Detail>& details() const { return details_; }
    const Detail* detail(const QString& shareId) const;
    const QList<Debt>& debts() const { return debts_; }
    const std::optional<QString>& debtsCursor() const { return debtsCursor_; }
    const QList<Debt>& settled() const { return settled_; }
    const std::optional<QString>& settledCursor() const { return settledCursor_; }
    bool offline() const { return offline_; }
    const std::optional<QString>& selected() const { return selected_; }
    void setSelected(std::optional<QString> shareId);
    bool isPaging(const QString& key) const { return paging_.contains(key); }

    QList<Share> activeShares() const;
    QList<Share> invitations() const;
    std::optional<Components::Schemas::FinanceShareMemberStatus> myStatus(const Share& share) const;
    // The active share named by `selected`, else the first active one.
    std::optional<Share> current() const;
    std::optional<Share> share(const QString& id) const;
    QString memberName(const QString& userId, const Share& share) const;
    // The text for a failed shared-finance call.
    static QString message(std::exception_ptr error);

    // Reads; none of them throws.
    QCoro::Task<> load();
    QCoro::Task<> loadDetail(QString shareId);
    QCoro::Task<> loadMoreOperations(QString shareId);
    QCoro::Task<> loadMoreSettlements(QString shareId);
    QCoro::Task<> loadMoreDebts(bool settled);
    QCoro::Task<> loadSettled();
    QCoro::Task<> reloadDebts();
    QCoro::Task<> loadPeople();

    // Changes: each throws the service's error and then changes nothing.
    QCoro::Task<QString> createShare(QString name, Components::Schemas::FinanceShareRule rule);
    QCoro::Task<> respond(Share share, FinanceShareAction action);
    QCoro::Task<> invite(Share share, QString userId);
    QCoro::Task<> removeMember(Share share, QString userId);
    QCoro::Task<> updateShare(Share share, Components::Schemas::UpdateFinanceShareBody body);
    QCoro::Task<> dissolve(Share share);
    // Records the transfers one by one. A failure is thrown at once and the
    // share's summary stays as it was until its next load; the transfers
    // recorded before it are remembered, so that a second attempt from
    // that same summary never posts them again.
    QCoro::Task<> settle(Share share, QList<Transfer> transfers);
    QCoro::Task<> createDebt(Components::Schemas::CreateFinanceDebtBody body);
    QCoro::Task<> updateDebt(Debt debt, FinanceDebtPatch patch);
    QCoro::Task<> deleteDebt(Debt debt);

Q_SIGNALS:
    void changed();

private:
    struct Snapshot;

    void restore();
    void saveSnapshot();
    void noteFailure(std::exception_ptr error);
    void setDetail(const QString& shareId, Detail detail);
    void setDebtList(bool settled, QList<Debt> debts, std::optional<QString> cursor);
    bool beginPage(const QString& key);
    void endPage(const QString& key);
    template <typename T>
    void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT changed();
    }

    ZazorClient client_;
    LocalStore* store_;
    QString me_;
    QList<Share> shares_;
    QList<Person> people_;
    QMap<QString, Detail> details_;
    QList<Debt> debts_;
    std::optional<QString> debtsCursor_;
    QList<Debt> settled_;
    std::optional<QString> settledCursor_;
    bool offline_ = false;
    std::optional<QString> selected_;
    QSet<QString> paging_;
    // By share: transfers a failed settle recorded that its shown summary
    // still lists; gone when the share's detail is loaded again.
    QHash<QString, QList<Transfer>> recorded_;
};
