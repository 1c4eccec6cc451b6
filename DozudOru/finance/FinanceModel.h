#pragma once

#include "api/client/ZazorClient.h"
#include "api/finance/FinanceOutbox.h"
#include "api/schema/Schemas/FinanceBudget.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceRoute.h"
#include "api/schema/Schemas/Goal.h"

#include <QCoro/QCoroTask>
#include <QtCore/QMap>
#include <QtCore/QObject>

#include <exception>
#include <optional>

class Clock;
class FinanceTogetherModel;
class LocalStore;
struct FinanceAccountPatch;
struct FinanceBudgetPatch;
struct FinanceOperationDraft;
namespace Components::Schemas {
struct CreateFinanceAccountBody;
struct CreateFinanceBudgetBody;
struct CreateFinanceCategoryBody;
struct CreateFinanceObjectBody;
struct UpdateFinanceProfileBody;
}  // namespace Components::Schemas

// The finances of an account as every finance screen shows them: the last
// overview, rates and lists from the service, kept as a snapshot in the
// account's store ("finance.snapshot") so that the screens have something
// before the network answers, and the queue of operations that still have to
// reach the service ("finance.outbox").
//
// Loads never throw: their outcome is `failure` and `offline`, and the last
// good data stays. Writes throw the service's error to their caller, which
// shows `failureText` of it. `changed` is emitted for every change of an
// observed field and never for an assignment of an equal value.
class FinanceModel : public QObject {
    Q_OBJECT
public:
    using Operation = Components::Schemas::FinanceOperation;
    using Budget = Components::Schemas::FinanceBudget;
    using Route = Components::Schemas::FinanceRoute;
    using Overview = Components::Schemas::FinanceOverview;
    using Account = Components::Schemas::FinanceAccount;

    // The stored form of the cached lists. Rates are kept with the base
    // asset they were quoted in, so that a change of the main currency never
    // sums figures of the old base as the new one.
    struct Snapshot {
        Overview overview;
        QString ratesBase;
        QMap<QString, QString> rates;
        QList<Operation> month;
        QList<Operation> recent;
        std::optional<QString> recentCursor;
        QList<Operation> planned;
        QList<Route> routes;
        QList<Budget> budgets;
        std::optional<QString> budgetsCursor;
        QList<Components::Schemas::Goal> piggies;

        // Throws JsonDecodingError (or any decoding failure of a record).
        static Snapshot fromJson(const QByteArray& json);
        QByteArray toJson() const;
    };

    // `store` may be null (everything then lives in memory); `clock` null
    // reads the system time. An unavailable model (a guest's workspace, which
    // has no finance service) imports no bank notifications and lists no
    // statement imports; its load fails with the workspace's refusal.
    FinanceModel(ZazorClient client, LocalStore* store, QString me, Clock* clock = nullptr, bool available = true,
                 QObject* parent = nullptr);
    ~FinanceModel() override;

    const FinanceOutbox& outbox() const { return outbox_; }
    const std::optional<Overview>& overview() const { return overview_; }
    // The rates of the base asset: asset code to rate text. Rates quoted in
    // another base (the main currency changed since) count as none.
    QMap<QString, QString> rates() const;
    const QList<Operation>& month() const { return month_; }
    const QList<Operation>& recent() const { return recent_; }
    const std::optional<QString>& recentCursor() const { return recentCursor_; }
    const QList<Operation>& planned() const { return planned_; }
    const QList<Route>& routes() const { return routes_; }
    const QList<Budget>& budgets() const { return budgets_; }
    const std::optional<QString>& budgetsCursor() const { return budgetsCursor_; }
    const QList<Budget>& archivedBudgets() const { return archivedBudgets_; }
    const std::optional<QString>& archivedCursor() const { return archivedCursor_; }
    const QList<Components::Schemas::Goal>& piggies() const { return piggies_; }
    bool offline() const { return offline_; }
    bool loading() const { return loading_; }
    bool loadingMore() const { return loadingMore_; }
    const std::optional<QString>& failure() const { return failure_; }
    FinanceTogetherModel& together() const { return *together_; }
    const ZazorClient& client() const { return client_; }
    const QString& me() const { return me_; }
    bool available() const { return available_; }

    // The profile's main currency; none before the first overview.
    std::optional<QString> baseAsset() const;
    // The accounts that are not archived, in the overview's order.
    QList<Account> activeAccounts() const;
    // The first record with that id, archived ones included.
    std::optional<Account> account(const QString& id) const;

    void saveOutbox();
    void saveSnapshot();

    // Sends what waits in the outbox, then fetches the overview and, all at
    // once, rates, the month's, recent and planned operations, routes,
    // budgets and piggy banks, landed in that order. A second load while one
    // runs does nothing.
    QCoro::Task<> load();
    // Moves the automatic records waiting in the exchange folder into the
    // outbox, flagging likely duplicates for review, and acknowledges them.
    void importAutoRecords();
    QCoro::Task<> importAndLoad();
    // Writes the automatic-recording settings from the last overview.
    void publishAutoSettings();

    // Whether a failed request may succeed later unchanged: no connection,
    // or a status of 401, 408, 429 or 500 and above.
    static bool isTransient(std::exception_ptr error);
    // The text the user sees for a failed finance request.
    static QString failureText(std::exception_ptr error);
    // The goals that carry money: the piggy banks.
    static QList<Components::Schemas::Goal> piggiesOf(const QList<Components::Schemas::Goal>& goals);

    // A new operation under an id made here; a passing failure queues it
    // under that id and counts as saved.
    QCoro::Task<> createOperation(FinanceOperationDraft draft);
    QCoro::Task<> replaceOperation(Operation operation, FinanceOperationDraft draft);
    QCoro::Task<> deleteOperation(Operation operation);
    // The route is appended to `routes` without a reload.
    QCoro::Task<Route> createRoute(QString name);
    QCoro::Task<> createAccount(Components::Schemas::CreateFinanceAccountBody body);
    QCoro::Task<> updateAccount(Account account, FinanceAccountPatch patch);
    QCoro::Task<> createCategory(Components::Schemas::CreateFinanceCategoryBody body);
    QCoro::Task<> createObject(Components::Schemas::CreateFinanceObjectBody body);
    QCoro::Task<> updateProfile(Components::Schemas::UpdateFinanceProfileBody body);
    QCoro::Task<> setAutoAccount(std::optional<QString> accountId);
    QCoro::Task<> createBudget(Components::Schemas::CreateFinanceBudgetBody body);
    QCoro::Task<> updateBudget(Budget budget, FinanceBudgetPatch patch);
    // Silent ones: a failure keeps the lists.
    QCoro::Task<> reloadBudgets();
    QCoro::Task<> loadArchivedBudgets();
    QCoro::Task<> loadMoreBudgets(bool archived);
    QCoro::Task<> loadMoreRecent();
    QCoro::Task<> loadPiggies();
    void removeOutboxEntry(const QString& id);

Q_SIGNALS:
    void changed();

private:
    void restore();
    QDateTime now() const;
    QCoro::Task<> flushOutbox();
    // Applies a flush's results to the outbox as it is now, by id.
    void applyFlush(const QStringList& sent, const QList<QPair<QString, QString>>& refused);
    void applySnapshot(Snapshot snapshot);
    void setOutbox(FinanceOutbox outbox);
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
    Clock* clock_;
    bool available_;
    FinanceTogetherModel* together_;

    FinanceOutbox outbox_;
    std::optional<Overview> overview_;
    QString ratesBase_;
    QMap<QString, QString> rates_;
    QList<Operation> month_;
    QList<Operation> recent_;
    std::optional<QString> recentCursor_;
    QList<Operation> planned_;
    QList<Route> routes_;
    QList<Budget> budgets_;
    std::optional<QString> budgetsCursor_;
    QList<Budget> archivedBudgets_;
    std::optional<QString> archivedCursor_;
    QList<Components::Schemas::Goal> piggies_;
    bool offline_ = false;
    bool loading_ = false;
    bool loadingMore_ = false;
    std::optional<QString> failure_;
};
