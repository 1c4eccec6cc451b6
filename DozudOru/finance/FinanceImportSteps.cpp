/*
 * Shares one request among the callers that ask for a step of the same import: the first sends it
 * and resolves the outcome, the others find its entry and await that outcome, be it a value or an
 * error.
 */
#include "DozudOru/finance/FinanceImportSteps.h"

#include "DozudOru/finance/FinanceFetched.h"
#include "platform/async/SharedOutcome.h"

struct FinanceImportSteps::Step {
    SharedOutcome<finance_fetch::Fetched<Import>> answered;
};

bool FinanceImportSteps::inFlight(const QString& importId) const
{
    return steps_->contains(importId);
}

QCoro::Task<FinanceImportSteps::Import> FinanceImportSteps::run(ZazorClient client, QString importId)
{
    const auto steps = steps_;
    std::shared_ptr<Step> step = steps->value(importId);
    if (!step) {
        step = std::make_shared<Step>();
        steps->insert(importId, step);
        finance_fetch::Fetched<Import> done = co_await finance_fetch::fetch(client.runFinanceImport(importId));
        // The entry goes before the answer is given, so a caller resumed by it can start the next
        // step instead of finding this finished one.
        if (steps->value(importId) == step)
            steps->remove(importId);
        step->answered.resolve(std::move(done));
    }
    const SharedOutcome<finance_fetch::Fetched<Import>> answered = step->answered;
    const finance_fetch::Fetched<Import> done = co_await answered;
    if (done.error)
        std::rethrow_exception(done.error);
    co_return *done.value;
}
