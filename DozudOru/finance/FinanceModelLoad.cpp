// Loading, the outbox flush and the failure rules of the finance model.
#include "DozudOru/finance/FinanceModel.h"

#include "DozudOru/finance/FinanceFetched.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "ZazorKit/finance/Money.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/finance/FinanceRatesTable.h"
#include "api/schema/Schemas/FinanceBudgetPage.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceRates.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Sync.h"

#include <QtCore/QCalendar>
#include <QtCore/QPointer>

using Components::Schemas::FinanceBudgetPage;
using Components::Schemas::FinanceOperationPage;
using Components::Schemas::FinanceOperationStatus;
using Components::Schemas::FinanceSource;
using Components::Schemas::Goal;

namespace finance_model_load {

// The service's answer to a create resent under an id it already holds:
// the first attempt reached it, so the entry is sent.
bool alreadyExists(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& apiError) {
        return apiError.status == 409 &&
               (apiError.code == u"already_exists" || apiError.code == u"exists" || apiError.code == u"duplicate");
    } catch (...) {
        return false;
    }
}

bool isNetworkError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::NetworkError&) {
        return true;
    } catch (...) {
        return false;
    }
}

FinanceOperationsQuery query(qint64 limit)
{
    FinanceOperationsQuery query;
    query.limit = limit;
    return query;
}

}  // namespace finance_model_load

QList<Goal> FinanceModel::piggiesOf(const QList<Goal>& goals)
{
    QList<Goal> piggies;
    for (const Goal& goal : goals) {
        if (goal.money)
            piggies.append(goal);
    }
    return piggies;
}

QString FinanceModel::failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& apiError) {
        if (apiError.status == 400 || apiError.status == 422)
            return L10n::Finance::Errors::invalid();
        if (apiError.status == 409)
            return L10n::Finance::Errors::conflict();
        return L10n::Finance::Errors::failed();
    } catch (const ZazorClient::NetworkError&) {
        return L10n::Sync::requiresConnection();
    } catch (...) {
        return L10n::Finance::Errors::failed();
    }
}

QCoro::Task<> FinanceModel::load()
{
    using finance_fetch::fetch;
    // A guest's workspace asks too: its refusal is the failure the screen
    // shows with its retry.
    if (loading_)
        co_return;
    assign(loading_, true);
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;

    co_await flushOutbox();
    if (!self)
        co_return;

    std::exception_ptr failure;
    try {
        Overview overview = co_await client.finance();
        if (!self)
            co_return;
        const auto window = Money::monthWindow(overview.profile.monthStart, now(), QCalendar());
        FinanceOperationsQuery monthQuery = finance_model_load::query(200);
        monthQuery.from = window.from;
        monthQuery.to = window.to;
        FinanceOperationsQuery plannedQuery = finance_model_load::query(20);
        plannedQuery.status = FinanceOperationStatus::planned;
        const QString base = overview.profile.baseAsset;

        // All seven at once; their results land in this order, each awaited
        // in its turn. Without the month, the recent or the planned list the
        // load has failed: it ends at the first of them that failed, and the
        // answers still on their way are dropped.
        auto rates = fetch(client.financeRates(base, std::nullopt));
        auto month = fetch(client.financeOperations(monthQuery));
        auto recent = fetch(client.financeOperations(finance_model_load::query(30)));
        auto planned = fetch(client.financeOperations(plannedQuery));
        auto routes = fetch(client.financeRoutes());
        auto budgets = fetch(client.financeBudgets(false, std::nullopt, 30));
        auto goals = fetch(client.goals(false));
        assign(overview_, std::optional<Overview>(std::move(overview)));

        const auto ratesAnswer = co_await std::move(rates);
        if (!self)
            co_return;
        if (ratesAnswer.value) {
            // The rates of the base asset asked for; an answer in another
            // base is kept with it and then counts as none.
            assign(ratesBase_, ratesAnswer.value->base.isEmpty() ? base : ratesAnswer.value->base);
            assign(rates_, financeRatesTable(*ratesAnswer.value));
        }
        const auto monthAnswer = co_await std::move(month);
        if (!self)
            co_return;
        if (monthAnswer.error)
            std::rethrow_exception(monthAnswer.error);
        assign(month_, monthAnswer.value->items);
        const auto recentAnswer = co_await std::move(recent);
        if (!self)
            co_return;
        if (recentAnswer.error)
            std::rethrow_exception(recentAnswer.error);
        assign(recent_, recentAnswer.value->items);
        assign(recentCursor_, recentAnswer.value->nextCursor);
        const auto plannedAnswer = co_await std::move(planned);
        if (!self)
            co_return;
        if (plannedAnswer.error)
            std::rethrow_exception(plannedAnswer.error);
        assign(planned_, plannedAnswer.value->items);
        // The routes, budgets and piggy banks keep what they had when theirs fails.
        const auto routesAnswer = co_await std::move(routes);
        if (!self)
            co_return;
        if (routesAnswer.value)
            assign(routes_, *routesAnswer.value);
        const auto budgetsAnswer = co_await std::move(budgets);
        if (!self)
            co_return;
        if (budgetsAnswer.value) {
            assign(budgets_, budgetsAnswer.value->items);
            assign(budgetsCursor_, budgetsAnswer.value->nextCursor);
        }
        const auto goalsAnswer = co_await std::move(goals);
        if (!self)
            co_return;
        if (goalsAnswer.value)
            assign(piggies_, piggiesOf(*goalsAnswer.value));

        assign(failure_, std::optional<QString>());
        assign(offline_, false);
        saveSnapshot();
        publishAutoSettings();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        assign(failure_, std::optional<QString>(failureText(failure)));
        assign(offline_, finance_model_load::isNetworkError(failure));
    }
    co_await together_->load();
    if (self)
        assign(loading_, false);
}

QCoro::Task<> FinanceModel::flushOutbox()
{
    importAutoRecords();
    if (outbox_.waiting().isEmpty())
        co_return;
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    // The flush works on a copy; what it did is applied by id to the outbox
    // as it is at the end, so that entries queued or removed meanwhile stay
    // as they were made.
    FinanceOutbox working = outbox_;
    const QList<FinanceOutbox::Entry> started = working.waiting();
    const FinanceOutbox::Send send = [client](FinanceOutbox::Entry entry) -> QCoro::Task<void> {
        try {
            co_await client.createFinanceOperation(entry.draft, entry.id, entry.sourceKey,
                                                   entry.source.value_or(FinanceSource::manual),
                                                   entry.needsReview.value_or(false));
        } catch (...) {
            if (!finance_model_load::alreadyExists(std::current_exception()))
                throw;
        }
    };
    co_await working.flush(send, &FinanceModel::isTransient, &FinanceModel::failureText);
    if (!self)
        co_return;

    QStringList sent;
    QList<QPair<QString, QString>> refused;
    for (const FinanceOutbox::Entry& entry : started) {
        const auto kept = std::find_if(working.entries().cbegin(), working.entries().cend(),
                                       [&](const FinanceOutbox::Entry& other) { return other.id == entry.id; });
        if (kept == working.entries().cend())
            sent.append(entry.id);
        else if (kept->failure)
            refused.append({entry.id, *kept->failure});
    }
    applyFlush(sent, refused);
}

void FinanceModel::applyFlush(const QStringList& sent, const QList<QPair<QString, QString>>& refused)
{
    FinanceOutbox outbox = outbox_;
    for (const QString& id : sent)
        outbox.remove(id);
    for (const auto& [id, reason] : refused) {
        const auto entry = std::find_if(outbox.entries().cbegin(), outbox.entries().cend(),
                                        [&](const FinanceOutbox::Entry& other) { return other.id == id; });
        if (entry != outbox.entries().cend() && !entry->failure)
            outbox.fail(id, reason);
    }
    setOutbox(std::move(outbox));
    saveOutbox();
}
