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
using Components::Schemas::FinanceRates;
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
    if (loading_ || !available_)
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

        // All seven at once; their results land in this order. Without the
        // month, the recent or the planned list the load has failed: it ends
        // then, and the answers still on their way are dropped.
        finance_fetch::FetchGroup group;
        auto rates = group.add(client.financeRates(base, std::nullopt), false);
        auto month = group.add(client.financeOperations(monthQuery), true);
        auto recent = group.add(client.financeOperations(finance_model_load::query(30)), true);
        auto planned = group.add(client.financeOperations(plannedQuery), true);
        auto routes = group.add(client.financeRoutes(), false);
        auto budgets = group.add(client.financeBudgets(false, std::nullopt, 30), false);
        auto goals = group.add(client.goals(false), false);
        assign(overview_, std::optional<Overview>(std::move(overview)));
        co_await group.settled();
        if (!self)
            co_return;

        if (*rates && (*rates)->value) {
            // The rates of the base asset asked for; an answer in another
            // base is kept with it and then counts as none.
            const FinanceRates& answer = *(*rates)->value;
            assign(ratesBase_, answer.base.isEmpty() ? base : answer.base);
            assign(rates_, financeRatesTable(answer));
        }
        // The lists land in order up to the first that failed or has not
        // answered; the first failure among them is the load's.
        const auto failedList = [&]() -> std::exception_ptr {
            for (const std::exception_ptr& error : {(*month) ? (*month)->error : nullptr,
                                                    (*recent) ? (*recent)->error : nullptr,
                                                    (*planned) ? (*planned)->error : nullptr}) {
                if (error)
                    return error;
            }
            return nullptr;
        };
        const std::exception_ptr listFailure = failedList();
        if (!*month || (*month)->error)
            std::rethrow_exception(listFailure);
        assign(month_, (*month)->value->items);
        if (!*recent || (*recent)->error)
            std::rethrow_exception(listFailure);
        assign(recent_, (*recent)->value->items);
        assign(recentCursor_, (*recent)->value->nextCursor);
        if (!*planned || (*planned)->error)
            std::rethrow_exception(listFailure);
        assign(planned_, (*planned)->value->items);
        if ((*routes)->value)
            assign(routes_, *(*routes)->value);
        if ((*budgets)->value) {
            assign(budgets_, (*budgets)->value->items);
            assign(budgetsCursor_, (*budgets)->value->nextCursor);
        }
        if ((*goals)->value)
            assign(piggies_, piggiesOf(*(*goals)->value));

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
