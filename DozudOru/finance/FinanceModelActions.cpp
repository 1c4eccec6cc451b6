// The writes and pages of the finance model.
#include "DozudOru/finance/FinanceModel.h"

#include "api/finance/FinanceAccountPatch.h"
#include "api/finance/FinanceBudgetPatch.h"
#include "api/finance/FinanceOperationDraft.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/records/ObjectID.h"
#include "api/schema/Schemas/CreateFinanceAccountBody.h"
#include "api/schema/Schemas/CreateFinanceBudgetBody.h"
#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/CreateFinanceObjectBody.h"
#include "api/schema/Schemas/FinanceBudgetPage.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/UpdateFinanceProfileBody.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

using Components::Schemas::FinanceSource;
using Components::Schemas::Goal;

namespace finance_model_actions {

// The items of a page not yet in the list, appended in page order.
template <typename T>
QList<T> appended(QList<T> list, const QList<T>& page)
{
    // Holds the ids of the list and then those of the page too, so a repeat within the page is
    // dropped as well. A list of a, b and a page of b, c give a, b, c, where b stays the copy the
    // list already had.
    QSet<QString> ids;
    for (const T& item : list)
        ids.insert(item.id);
    for (const T& item : page) {
        if (!ids.contains(item.id)) {
            ids.insert(item.id);
            list.append(item);
        }
    }
    return list;
}

}  // namespace finance_model_actions

QCoro::Task<> FinanceModel::createOperation(FinanceOperationDraft draft)
{
    // The model may be destroyed while the request is under way. The guarded pointer then turns
    // null, and the client copied into the coroutine keeps the call independent of the model's
    // members. The other writes and page loads here follow the same pattern: after an await,
    // `self` is checked before a member is touched.
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    // Made before the request, because the queued retry below has to carry the very id the first
    // attempt was sent with.
    const QString id = ObjectID::make(now());
    std::exception_ptr failure;
    try {
        co_await client.createFinanceOperation(draft, id, std::nullopt, FinanceSource::manual, false);
    } catch (...) {
        failure = std::current_exception();
    }
    // The load runs outside the try block, so an exception from it could not be taken for a failed
    // write and queue an operation the service already has.
    if (!failure) {
        if (self)
            co_await self->load();
        co_return;
    }
    // A refusal such as a 422 goes to the caller and nothing is queued; a 503 passes on to the
    // outbox and the caller sees success. This comes before the check of `self`, so the refusal is
    // reported even when the model is gone.
    if (!isTransient(failure))
        std::rethrow_exception(failure);
    // Sent later under the same id, so that a first attempt that did reach
    // the service is not recorded twice.
    if (!self)
        co_return;
    // Copied after the await, so entries added or removed while the request ran are respected.
    FinanceOutbox outbox = outbox_;
    outbox.add(draft, id, now());
    setOutbox(std::move(outbox));
    saveOutbox();
}

// Unlike a new operation, a failed replacement is never queued: passing failures reach the caller
// too, and the lists stay as they were. The operation and the draft are taken by value, since
// references could dangle once the coroutine is suspended.
QCoro::Task<> FinanceModel::replaceOperation(Operation operation, FinanceOperationDraft draft)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.replaceFinanceOperation(operation.id, std::move(draft), operation.version);
    if (self)
        co_await self->load();
}

QCoro::Task<> FinanceModel::deleteOperation(Operation operation)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.deleteFinanceOperation(operation.id, operation.version);
    if (self)
        co_await self->load();
}

// The route is returned even if the model has gone meanwhile. The list is copied after the answer,
// so `assign` sees a difference and emits `changed`. The snapshot is not written here; the route
// enters it with the next save.
QCoro::Task<FinanceModel::Route> FinanceModel::createRoute(QString name)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    Route route = co_await client.createFinanceRoute(std::move(name), std::nullopt);
    if (self) {
        QList<Route> routes = routes_;
        routes.append(route);
        assign(routes_, std::move(routes));
    }
    co_return route;
}

QCoro::Task<> FinanceModel::createAccount(Components::Schemas::CreateFinanceAccountBody body)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.createFinanceAccount(std::move(body));
    // Reached only when the write succeeded, as a failure leaves the coroutine by its exception.
    // The reload brings the new account in through the overview.
    if (self)
        co_await self->load();
}

QCoro::Task<> FinanceModel::updateAccount(Account account, FinanceAccountPatch patch)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.updateFinanceAccount(account.id, std::move(patch));
    if (self)
        co_await self->load();
}

QCoro::Task<> FinanceModel::createCategory(Components::Schemas::CreateFinanceCategoryBody body)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.createFinanceCategory(std::move(body));
    if (self)
        co_await self->load();
}

QCoro::Task<> FinanceModel::createObject(Components::Schemas::CreateFinanceObjectBody body)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.createFinanceObject(std::move(body));
    if (self)
        co_await self->load();
}

QCoro::Task<> FinanceModel::updateProfile(Components::Schemas::UpdateFinanceProfileBody body)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.updateFinanceProfile(std::move(body));
    if (self)
        co_await self->load();
}

QCoro::Task<> FinanceModel::setAutoAccount(std::optional<QString> accountId)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.setFinanceAutoAccount(std::move(accountId));
    if (self)
        co_await self->load();
}

QCoro::Task<> FinanceModel::createBudget(Components::Schemas::CreateFinanceBudgetBody body)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.createFinanceBudget(std::move(body));
    // Only the budget lists are fetched again, not the whole of the finances. The reload swallows
    // standard exceptions, so a failed refresh is not reported as a failed creation.
    if (self)
        co_await self->reloadBudgets();
}

QCoro::Task<> FinanceModel::updateBudget(Budget budget, FinanceBudgetPatch patch)
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    co_await client.updateFinanceBudget(budget.id, std::move(patch));
    if (self)
        co_await self->reloadBudgets();
}

QCoro::Task<> FinanceModel::reloadBudgets()
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    try {
        auto page = co_await client.financeBudgets(false, std::nullopt, 30);
        if (!self)
            co_return;
        // The first page replaces the whole list: with 75 budgets loaded, 30 remain and the cursor
        // leads to the rest. If the request fails, the list and its cursor both stay, so they
        // still belong together.
        assign(budgets_, page.items);
        assign(budgetsCursor_, page.nextCursor);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // The archived list is asked for again only once it was shown.
    if (!archivedBudgets_.isEmpty() || archivedCursor_) {
        try {
            auto page = co_await client.financeBudgets(true, std::nullopt, 30);
            if (!self)
                co_return;
            assign(archivedBudgets_, page.items);
            assign(archivedCursor_, page.nextCursor);
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
    }
    // Runs after a failed request as well and then stores the lists that were kept. The archived
    // budgets are not part of the snapshot.
    saveSnapshot();
}

QCoro::Task<> FinanceModel::loadArchivedBudgets()
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    try {
        auto page = co_await client.financeBudgets(true, std::nullopt, 30);
        if (!self)
            co_return;
        assign(archivedBudgets_, page.items);
        assign(archivedCursor_, page.nextCursor);
    } catch (const std::exception&) {
    }
}

QCoro::Task<> FinanceModel::loadMoreBudgets(bool archived)
{
    // Copied into the coroutine, so the request does not depend on a member that may change while
    // it is under way.
    const std::optional<QString> cursor = archived ? archivedCursor_ : budgetsCursor_;
    // No cursor means there is no further page to ask for. The flag is shared with
    // loadMoreRecent(), so while one list is being extended, a call for another returns at once
    // without queueing.
    if (!cursor || loadingMore_)
        co_return;
    assign(loadingMore_, true);
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    try {
        auto page = co_await client.financeBudgets(archived, cursor, 30);
        if (!self)
            co_return;
        QList<Budget>& list = archived ? archivedBudgets_ : budgets_;
        // The page is merged into the list as it stands after the await. The merge works on its
        // own copy, which leaves the field unchanged for the comparison in `assign`.
        assign(list, finance_model_actions::appended(list, page.items));
        assign(archived ? archivedCursor_ : budgetsCursor_, page.nextCursor);
    } catch (const std::exception&) {
    }
    // Lowered after a caught failure too. The cursor has not moved in that case, so the next call
    // asks for the same page again.
    if (self)
        assign(loadingMore_, false);
}

QCoro::Task<> FinanceModel::loadMoreRecent()
{
    if (!recentCursor_ || loadingMore_)
        co_return;
    assign(loadingMore_, true);
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    FinanceOperationsQuery query;
    query.cursor = recentCursor_;
    query.limit = 30;
    try {
        auto page = co_await client.financeOperations(query);
        if (!self)
            co_return;
        assign(recent_, finance_model_actions::appended(recent_, page.items));
        // Moves only together with the list, so that the following request continues where the
        // shown operations end.
        assign(recentCursor_, page.nextCursor);
    } catch (const std::exception&) {
    }
    if (self)
        assign(loadingMore_, false);
}

QCoro::Task<> FinanceModel::loadPiggies()
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    try {
        const QList<Goal> goals = co_await client.goals(false);
        if (!self)
            co_return;
        assign(piggies_, piggiesOf(goals));
        // Saved only after a successful answer; a failure changes no list, so the stored snapshot
        // can stay as it is.
        saveSnapshot();
    } catch (const std::exception&) {
    }
}
