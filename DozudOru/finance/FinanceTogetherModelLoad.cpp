// Reading the shared finance: the full refresh, a share's detail and the
// next pages of the long lists.
#include "DozudOru/finance/FinanceTogetherModel.h"

#include "DozudOru/finance/FinanceFetched.h"
#include "api/finance/FinanceDebtStatus.h"
#include "api/schema/Schemas/FinanceDebtPage.h"
#include "api/schema/Schemas/FinanceSettlementPage.h"
#include "api/schema/Schemas/FinanceSharedOperationPage.h"

#include <QtCore/QPointer>


using finance_fetch::fetch;

namespace finance_together_load {

constexpr qint64 debtsPage = 30;
constexpr qint64 operationsPage = 30;
constexpr qint64 settlementsPage = 10;

// The page's items whose id the list does not hold yet, in page order.
template <typename T, typename Id>
QList<T> unseen(const QList<T>& held, const QList<T>& page, Id id)
{
    QSet<QString> known;
    for (const T& item : held)
        known.insert(id(item));
    QList<T> fresh;
    for (const T& item : page) {
        if (!known.contains(id(item)))
            fresh.append(item);
    }
    return fresh;
}

QString debtsKey(bool settled)
{
    return QStringLiteral("debts-") + (settled ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace finance_together_load

QCoro::Task<> FinanceTogetherModel::load()
{
    using finance_together_load::debtsPage;
    QPointer<FinanceTogetherModel> self(this);
    const ZazorClient client = client_;
    auto sharesFetch = fetch(client.financeShares());
    auto debtsFetch = fetch(client.financeDebts(FinanceDebtStatus::open, std::nullopt, debtsPage));
    auto sharesDone = co_await std::move(sharesFetch);
    if (sharesDone.error) {
        (void)co_await std::move(debtsFetch);
        if (self)
            noteFailure(sharesDone.error);
        co_return;
    }
    if (!self)
        co_return;
    assign(shares_, std::move(*sharesDone.value));
    auto debtsDone = co_await std::move(debtsFetch);
    if (!self)
        co_return;
    if (debtsDone.error) {
        noteFailure(debtsDone.error);
        co_return;
    }
    setDebtList(false, std::move(debtsDone.value->items), std::move(debtsDone.value->nextCursor));
    assign(offline_, false);

    const QList<Share> active = activeShares();
    QSet<QString> activeIds;
    for (const Share& share : active)
        activeIds.insert(share.id);
    QMap<QString, Detail> kept = details_;
    kept.removeIf([&](const auto& entry) { return !activeIds.contains(entry.key()); });
    if (kept.size() != details_.size()) {
        details_ = std::move(kept);
        Q_EMIT changed();
    }
    // One share's detail after the other, in the list's order; a detail
    // that fails notes its failure and the next one is still asked for.
    // The cache is written after the last.
    for (const Share& share : active) {
        co_await loadDetail(share.id);
        if (!self)
            co_return;
    }
    saveSnapshot();
}

QCoro::Task<> FinanceTogetherModel::loadDetail(QString shareId)
{
    using namespace finance_together_load;
    QPointer<FinanceTogetherModel> self(this);
    const ZazorClient client = client_;
    auto summary = fetch(client.financeShareSummary(shareId, std::nullopt, std::nullopt));
    auto accounts = fetch(client.financeShareAccounts(shareId));
    auto operations = fetch(client.financeShareOperations(shareId, std::nullopt, operationsPage));
    auto settlements = fetch(client.financeSettlements(shareId, std::nullopt, settlementsPage));
    auto summaryDone = co_await std::move(summary);
    auto accountsDone = co_await std::move(accounts);
    auto operationsDone = co_await std::move(operations);
    auto settlementsDone = co_await std::move(settlements);
    if (!self)
        co_return;
    for (const std::exception_ptr& error :
         {summaryDone.error, accountsDone.error, operationsDone.error, settlementsDone.error}) {
        if (error) {
            noteFailure(error);
            co_return;
        }
    }
    setDetail(shareId, Detail{std::move(summaryDone.value), std::move(*accountsDone.value),
                              std::move(operationsDone.value->items), std::move(operationsDone.value->nextCursor),
                              std::move(settlementsDone.value->items), std::move(settlementsDone.value->nextCursor)});
}

QCoro::Task<> FinanceTogetherModel::loadMoreOperations(QString shareId)
{
    using namespace finance_together_load;
    const Detail* held = detail(shareId);
    if (!held || !held->operationsCursor)
        co_return;
    const QString key = QStringLiteral("ops-") + shareId;
    if (!beginPage(key))
        co_return;
    QPointer<FinanceTogetherModel> self(this);
    auto page = co_await fetch(client_.financeShareOperations(shareId, held->operationsCursor, operationsPage));
    if (!self)
        co_return;
    if (page.value) {
        if (const Detail* now = detail(shareId)) {
            Detail next = *now;
            next.operations += unseen(next.operations, page.value->items,
                                      [](const auto& item) { return item.operation.id; });
            next.operationsCursor = page.value->nextCursor;
            setDetail(shareId, std::move(next));
        }
    }
    endPage(key);
}

QCoro::Task<> FinanceTogetherModel::loadMoreSettlements(QString shareId)
{
    using namespace finance_together_load;
    const Detail* held = detail(shareId);
    if (!held || !held->settlementsCursor)
        co_return;
    const QString key = QStringLiteral("set-") + shareId;
    if (!beginPage(key))
        co_return;
    QPointer<FinanceTogetherModel> self(this);
    auto page = co_await fetch(client_.financeSettlements(shareId, held->settlementsCursor, settlementsPage));
    if (!self)
        co_return;
    if (page.value) {
        if (const Detail* now = detail(shareId)) {
            Detail next = *now;
            next.settlements += unseen(next.settlements, page.value->items, [](const auto& item) { return item.id; });
            next.settlementsCursor = page.value->nextCursor;
            setDetail(shareId, std::move(next));
        }
    }
    endPage(key);
}

QCoro::Task<> FinanceTogetherModel::loadMoreDebts(bool settled)
{
    using namespace finance_together_load;
    const std::optional<QString> cursor = settled ? settledCursor_ : debtsCursor_;
    if (!cursor)
        co_return;
    const QString key = debtsKey(settled);
    if (!beginPage(key))
        co_return;
    QPointer<FinanceTogetherModel> self(this);
    const FinanceDebtStatus status = settled ? FinanceDebtStatus::settled : FinanceDebtStatus::open;
    auto page = co_await fetch(client_.financeDebts(status, cursor, debtsPage));
    if (!self)
        co_return;
    if (page.value) {
        QList<Debt> list = settled ? settled_ : debts_;
        list += unseen(list, page.value->items, [](const Debt& debt) { return debt.id; });
        setDebtList(settled, std::move(list), page.value->nextCursor);
    }
    endPage(key);
}

QCoro::Task<> FinanceTogetherModel::loadSettled()
{
    QPointer<FinanceTogetherModel> self(this);
    auto page = co_await fetch(client_.financeDebts(FinanceDebtStatus::settled, std::nullopt,
                                                    finance_together_load::debtsPage));
    if (!self)
        co_return;
    if (page.error) {
        noteFailure(page.error);
        co_return;
    }
    setDebtList(true, std::move(page.value->items), std::move(page.value->nextCursor));
    saveSnapshot();
}

QCoro::Task<> FinanceTogetherModel::reloadDebts()
{
    QPointer<FinanceTogetherModel> self(this);
    auto page = co_await fetch(client_.financeDebts(FinanceDebtStatus::open, std::nullopt,
                                                    finance_together_load::debtsPage));
    if (!self)
        co_return;
    // A failed refresh keeps the open debts and is not reported: the change
    // before it is done.
    if (page.value)
        setDebtList(false, std::move(page.value->items), std::move(page.value->nextCursor));
    if (!settled_.isEmpty() || settledCursor_) {
        co_await loadSettled();
        if (!self)
            co_return;
    }
    saveSnapshot();
}

QCoro::Task<> FinanceTogetherModel::loadPeople()
{
    QPointer<FinanceTogetherModel> self(this);
    auto people = co_await fetch(client_.financeSharePeople());
    if (!self || !people.value)
        co_return;
    assign(people_, std::move(*people.value));
    saveSnapshot();
}
