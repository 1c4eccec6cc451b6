/*
 * Sends the requests for budgets, a goal's money part, CSV imports and the export. An import
 * starts with an upload, whose answer is a preview; financeImportPreview fetches one by id, and
 * apply, run and cancel are separate posts under that id, each answering a FinanceImport. The
 * budget and import lists go through FinanceQuery::page, and nothing is kept between calls.
 */
#include "api/client/ZazorClient.h"

#include "api/finance/FinanceBudgetPatch.h"
#include "api/finance/FinanceImportApplyWire.h"
#include "api/finance/FinanceQuery.h"
#include "api/finance/GoalMoneyPatch.h"
#include "api/schema/Schemas/ApplyFinanceImportBody.h"
#include "api/schema/Schemas/CreateFinanceBudgetBody.h"
#include "api/schema/Schemas/FinanceBudget.h"
#include "api/schema/Schemas/FinanceBudgetPage.h"
#include "api/schema/Schemas/FinanceExportFormat.h"
#include "api/schema/Schemas/FinanceImport.h"
#include "api/schema/Schemas/FinanceImportPage.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/GoalMoneyInput.h"

// Named one by one: a using-directive would reach the files built after
// this one in the same unity batch.
using Components::Schemas::ApplyFinanceImportBody;
using Components::Schemas::CreateFinanceBudgetBody;
using Components::Schemas::FinanceBudget;
using Components::Schemas::FinanceBudgetPage;
using Components::Schemas::FinanceExportFormat;
using Components::Schemas::FinanceImport;
using Components::Schemas::FinanceImportPage;
using Components::Schemas::FinanceImportPreview;
using Components::Schemas::Goal;
using Components::Schemas::GoalMoneyInput;

QCoro::Task<FinanceBudgetPage> ZazorClient::financeBudgets(bool archived, std::optional<QString> cursor,
                                                           qint64 limit) const
{
    // A limit of 200 is sent as 50, and 0 as 1. Unlike the cursor, archived is sent in both cases,
    // so false is an explicit word and not a missing key.
    Query query = FinanceQuery::page(cursor, limit, 50);
    query.insert("archived", archived ? QStringLiteral("true") : QStringLiteral("false"));
    return makeRequest<FinanceBudgetPage>("GET", "api/v1/finance/budgets", {}, query);
}

QCoro::Task<FinanceBudget> ZazorClient::createFinanceBudget(CreateFinanceBudgetBody body) const
{
    return makeRequest<FinanceBudget>("POST", "api/v1/finance/budgets", body);
}

QCoro::Task<FinanceBudget> ZazorClient::updateFinanceBudget(QString id, FinanceBudgetPatch patch) const
{
    return makeRequest<FinanceBudget>("PATCH", Path("api/v1/finance/budgets") / id, patch);
}

// Goes to the goal's own address, outside finance. Passing none sends a null "money", which
// removes the money part, so none cannot be used to mean "no change".
QCoro::Task<Goal> ZazorClient::updateGoalMoney(QString id, std::optional<GoalMoneyInput> money) const
{
    return makeRequest<Goal>("PATCH", Path("api/v1/goals") / id, GoalMoneyPatch{money});
}

// The name is a by-value parameter, so the replacement below leaves the caller's string as it was:
// a"b.csv is sent as a'b.csv. The bytes are moved into the form under the field "file" and
// labelled text/csv whatever the name ends in.
QCoro::Task<FinanceImportPreview> ZazorClient::uploadFinanceImport(QString fileName, QByteArray data) const
{
    // A quote would end the header parameter; the service's form reader
    // takes an apostrophe in its place.
    fileName.replace(QLatin1Char('"'), QLatin1Char('\''));
    return uploadForm<FinanceImportPreview>("POST", "api/v1/finance/imports", QStringLiteral("file"), fileName,
                                            QStringLiteral("text/csv"), std::move(data));
}

QCoro::Task<FinanceImportPage> ZazorClient::financeImports(std::optional<QString> cursor, qint64 limit) const
{
    return makeRequest<FinanceImportPage>("GET", "api/v1/finance/imports", {}, FinanceQuery::page(cursor, limit, 50));
}

QCoro::Task<FinanceImport> ZazorClient::financeImport(QString id) const
{
    return makeRequest<FinanceImport>("GET", Path("api/v1/finance/imports") / id);
}

QCoro::Task<FinanceImportPreview> ZazorClient::financeImportPreview(QString id) const
{
    return makeRequest<FinanceImportPreview>("GET", Path("api/v1/finance/imports") / id / "preview");
}

QCoro::Task<FinanceImport> ZazorClient::applyFinanceImport(QString id, ApplyFinanceImportBody body) const
{
    // The body is wrapped so that FinanceImportApplyWire, not the schema type itself, is what
    // makeRequest is given to send.
    return makeRequest<FinanceImport>("POST", Path("api/v1/finance/imports") / id / "apply",
                                      FinanceImportApplyWire{std::move(body)});
}

QCoro::Task<FinanceImport> ZazorClient::runFinanceImport(QString id) const
{
    return makeRequest<FinanceImport>("POST", Path("api/v1/finance/imports") / id / "run");
}

QCoro::Task<FinanceImport> ZazorClient::cancelFinanceImport(QString id) const
{
    return makeRequest<FinanceImport>("POST", Path("api/v1/finance/imports") / id / "cancel");
}

QCoro::Task<QByteArray> ZazorClient::exportFinance(FinanceExportFormat format) const
{
    // Uses requestData because the answer is handed on as raw bytes, with no decoding into a
    // schema type; the format's word goes in the query.
    return requestData("GET", "api/v1/finance/export", {{"format", toRaw(format)}});
}
