/*
 * Checks the finance calls of the client by the exact request each one sends: method, path, query
 * and body. The big tests first build drafts, bodies and patches, then pass a table to
 * expectEveryRequest, where a row holds a name, a call, the expected request and the answer to
 * give back. The remaining tests cover the encoding of identifiers, the unwrapping of answers,
 * errors that reach the caller, and the multipart upload of a statement.
 */
#include "api/tests/FinanceFixtures.h"
#include "api/tests/OperationCases.h"

#include "api/client/APIError.h"
#include "api/client/TransportError.h"
#include "api/finance/FinanceAccountPatch.h"
#include "api/finance/FinanceBudgetPatch.h"
#include "api/finance/FinanceDebtPatch.h"
#include "api/finance/FinanceDebtStatus.h"
#include "api/finance/FinanceOperationDraft.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/finance/FinanceShareAction.h"
#include "api/schema/Schemas/ApplyFinanceImportBody.h"
#include "api/schema/Schemas/CreateFinanceAccountBody.h"
#include "api/schema/Schemas/CreateFinanceBudgetBody.h"
#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/CreateFinanceDebtBody.h"
#include "api/schema/Schemas/CreateFinanceObjectBody.h"
#include "api/schema/Schemas/CreateFinanceSettlementBody.h"
#include "api/schema/Schemas/CreateFinanceShareBody.h"
#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceBudget.h"
#include "api/schema/Schemas/FinanceBudgetPage.h"
#include "api/schema/Schemas/FinanceCategory.h"
#include "api/schema/Schemas/FinanceChanges.h"
#include "api/schema/Schemas/FinanceDebt.h"
#include "api/schema/Schemas/FinanceDebtPage.h"
#include "api/schema/Schemas/FinanceExportFormat.h"
#include "api/schema/Schemas/FinanceImport.h"
#include "api/schema/Schemas/FinanceImportAccountDecision.h"
#include "api/schema/Schemas/FinanceImportCategoryDecision.h"
#include "api/schema/Schemas/FinanceImportHintKey.h"
#include "api/schema/Schemas/FinanceImportPage.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/FinanceObject.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceProfile.h"
#include "api/schema/Schemas/FinanceRates.h"
#include "api/schema/Schemas/FinanceRoute.h"
#include "api/schema/Schemas/FinanceSettlement.h"
#include "api/schema/Schemas/FinanceSettlementPage.h"
#include "api/schema/Schemas/FinanceShare.h"
#include "api/schema/Schemas/FinanceSharePerson.h"
#include "api/schema/Schemas/FinanceShareSummary.h"
#include "api/schema/Schemas/FinanceSharedAccount.h"
#include "api/schema/Schemas/FinanceSharedOperationPage.h"
#include "api/schema/Schemas/FinanceSource.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/GoalMoneyInput.h"
#include "api/schema/Schemas/UpdateFinanceCategoryBody.h"
#include "api/schema/Schemas/UpdateFinanceObjectBody.h"
#include "api/schema/Schemas/UpdateFinanceOperationBody.h"
#include "api/schema/Schemas/UpdateFinanceProfileBody.h"
#include "api/schema/Schemas/UpdateFinanceRouteBody.h"
#include "api/schema/Schemas/UpdateFinanceShareBody.h"

namespace finance_operations_test {

using namespace zazor_client_test;
using namespace Components::Schemas;
namespace f = finance_fixtures;

// Sets just what a plain expense needs. The fields left alone are still sent when an operation is
// created: as null, or as [] for objectIds.
FinanceOperationDraft lunch()
{
    FinanceOperationDraft draft;
    draft.kind = FinanceOperationKind::expense;
    draft.status = FinanceOperationStatus::planned;
    draft.at = at("2026-03-01T10:00:00.000Z");
    draft.from = FinanceLeg{"a1", "KZT", "150000"};
    return draft;
}

// The draft tied to a task's occurrence, with a note and a category.
FinanceOperationDraft linkedLunch()
{
    FinanceOperationDraft draft = lunch();
    draft.itemId = "i1";
    // Differs from the draft's own time, so a mix-up of the two would show in the request.
    draft.itemOccurrence = at("2026-03-02T08:00:00.000Z");
    draft.categoryId = "c1";
    draft.objectIds = {"o1"};
    draft.note = "Lunch";
    return draft;
}

// The part of the body that creating and replacing have in common, without braces so that each can
// append its own keys. The item link is absent here because only creation sends it.
const char* const lunchCommonKeys = R"("kind":"expense","status":"planned","at":"2026-03-01T10:00:00.000Z",
    "from":{"accountId":"a1","asset":"KZT","amount":"150000"},"to":null,"rate":null,"fee":null,
    "categoryId":"c1","objectIds":["o1"],"note":"Lunch","original":null,"routeId":null,"shareId":null)";

// Adds the braces around a list of keys. The fixture of the same name is reached as f::object, so
// the two do not clash.
QByteArray object(const QByteArray& keys)
{
    return "{" + keys + "}";
}

// Adds nothing to OperationTest; it gives these tests a suite name of their own.
class FinanceOperations : public OperationTest {};

// Accounts to routes: the exact request of every operation.
TEST_F(FinanceOperations, AccountsToRoutesSendExactlyTheirRequests)
{
    FinanceOperationsQuery everything;
    // Above the largest page for operations: the request is expected to carry 200. A default
    // query, in the row after, goes out with a limit of 1.
    everything.limit = 500;
    everything.itemId = "i1";
    everything.status = FinanceOperationStatus::planned;
    // A filter set to false has to be sent as "false"; leaving it out would mean no filter.
    everything.needsReview = false;
    everything.from = at("2026-03-01T00:00:00.000Z");
    // An empty cursor is still a cursor and is sent as an empty value, while an unset one leaves
    // no key in the query.
    everything.cursor = "";

    // Fields not set stay out of the body, so this one holds monthStart alone and cannot touch the
    // automatic account.
    UpdateFinanceProfileBody onlyMonthStart;
    onlyMonthStart.monthStart = 5;
    CreateFinanceAccountBody newAccount;
    newAccount.name = "Kaspi";
    newAccount.kind = FinanceAccountKind::card;
    newAccount.autoSource = FinanceAutoSource::bankPush;
    // A list that is set but empty goes out as "cards":[]. The assets are not set here at all, yet
    // the body still has them as [].
    newAccount.cards = QList<QString>{};
    // The number is the version the change is based on; it is sent as expectedVersion.
    FinanceAccountPatch accountPatch(7);
    // A patch field has three states: clear() sends null, set() sends the value, and an untouched
    // field is left out.
    accountPatch.institutionId = Patch<QString>::clear();
    accountPatch.autoSource = Patch<FinanceAutoSource>::set(FinanceAutoSource::wallet);
    // The amount is text and has to arrive with the same digits: a one and eighteen zeros.
    accountPatch.assets = QList<FinanceAccountPatch::Asset>{{"USDT@TRC20", "1000000000000000000"}};
    // The two empty optionals in front leave no keys in the body, not even nulls.
    CreateFinanceCategoryBody category{std::nullopt, std::nullopt, "Cafe", CreateFinanceCategoryBody::KindPayload::income};
    UpdateFinanceCategoryBody archiveCategory;
    archiveCategory.expectedVersion = 4;
    archiveCategory.archived = true;
    // The underscore keeps the name from hiding the function object(), which is called further
    // down in this scope.
    CreateFinanceObjectBody object_{std::nullopt, "Car", CreateFinanceObjectBody::KindPayload::other};
    // Changes nothing on purpose: even then the expected version is sent, and no other key.
    UpdateFinanceObjectBody objectVersionOnly;
    objectVersionOnly.expectedVersion = 2;
    UpdateFinanceOperationBody review;
    // Both this version and the false below must appear in the body; a false flag is a change, not
    // an unset field.
    review.expectedVersion = 7;
    review.needsReview = false;
    UpdateFinanceRouteBody renameRoute;
    renameRoute.expectedVersion = 3;
    renameRoute.name = "Card to wallet";

    // What creation adds to the common keys: the link to the task, the source key, the source and
    // the review flag. No "id" is expected, since the call passes none.
    const QByteArray created =
        object(QByteArray(lunchCommonKeys) + R"(,"itemId":"i1","itemOccurrence":"2026-03-02T08:00:00.000Z",
            "sourceKey":"key1","source":"vovuvado","needsReview":false)");
    // Made from the same linked draft, but without itemId and itemOccurrence: a replacement must
    // leave the link alone. It adds the version instead.
    const QByteArray replaced = object(QByteArray(lunchCommonKeys) + R"(,"expectedVersion":3)");
    // A deletion has no body, so its expected version travels in the query. An operation created
    // on its own still sends "itemId":null but no itemOccurrence, and it leaves out sourceKey. For
    // the automatic account, no value means clearing it, so null is sent. Each answer must be
    // readable as the result type of its call, which is why the fixture changes from row to row.
    expectEveryRequest({
        {"overview", OPERATION(c.finance()), {"GET", "api/v1/finance", {}, {}}, f::overview},
        {"profile", OPERATION(c.updateFinanceProfile(onlyMonthStart)),
         {"PATCH", "api/v1/finance/profile", {}, R"({"monthStart":5})"}, f::profile},
        {"automatic account cleared", OPERATION(c.setFinanceAutoAccount(std::nullopt)),
         {"PATCH", "api/v1/finance/profile", {}, R"({"autoAccountId":null})"}, f::profile},
        {"automatic account set", OPERATION(c.setFinanceAutoAccount("a1")),
         {"PATCH", "api/v1/finance/profile", {}, R"({"autoAccountId":"a1"})"}, f::profile},
        {"new account", OPERATION(c.createFinanceAccount(newAccount)),
         {"POST", "api/v1/finance/accounts", {},
          R"({"name":"Kaspi","kind":"card","assets":[],"cards":[],"autoSource":"bank_push"})"},
         f::account},
        {"account change", OPERATION(c.updateFinanceAccount("a1", accountPatch)),
         {"PATCH", "api/v1/finance/accounts/a1", {},
          R"({"expectedVersion":7,"institutionId":null,"assets":[{"code":"USDT@TRC20",
              "opening":"1000000000000000000"}],"autoSource":"wallet"})"},
         f::account},
        {"new category", OPERATION(c.createFinanceCategory(category)),
         {"POST", "api/v1/finance/categories", {}, R"({"name":"Cafe","kind":"income"})"}, f::category},
        {"category archived", OPERATION(c.updateFinanceCategory("c2", archiveCategory)),
         {"PATCH", "api/v1/finance/categories/c2", {}, R"({"expectedVersion":4,"archived":true})"}, f::category},
        {"new object", OPERATION(c.createFinanceObject(object_)),
         {"POST", "api/v1/finance/objects", {}, R"({"name":"Car","kind":"other"})"}, f::object},
        {"object change", OPERATION(c.updateFinanceObject("o2", objectVersionOnly)),
         {"PATCH", "api/v1/finance/objects/o2", {}, R"({"expectedVersion":2})"}, f::object},
        {"operations, all filters", OPERATION(c.financeOperations(everything)),
         {"GET", "api/v1/finance/operations",
          {{"limit", "200"}, {"itemId", "i1"}, {"status", "planned"}, {"needsReview", "false"},
           {"from", "2026-03-01T00:00:00.000Z"}, {"cursor", ""}},
          {}},
         f::emptyPage},
        {"operations, limit only", OPERATION(c.financeOperations(FinanceOperationsQuery{})),
         {"GET", "api/v1/finance/operations", {{"limit", "1"}}, {}}, f::emptyPage},
        {"create, tied to a task", OPERATION(c.createFinanceOperation(linkedLunch(), std::nullopt, "key1",
                                                                      FinanceSource::vovuvado, false)),
         {"POST", "api/v1/finance/operations", {}, created}, f::operation},
        {"create, on its own", OPERATION(c.createFinanceOperation(lunch(), "op9", std::nullopt, FinanceSource::manual, true)),
         {"POST", "api/v1/finance/operations", {},
          R"({"kind":"expense","status":"planned","at":"2026-03-01T10:00:00.000Z",
              "from":{"accountId":"a1","asset":"KZT","amount":"150000"},"to":null,"rate":null,"fee":null,
              "categoryId":null,"objectIds":[],"note":null,"original":null,"routeId":null,"shareId":null,
              "itemId":null,"id":"op9","source":"manual","needsReview":true})"},
         f::operation},
        {"replace never sends the item link", OPERATION(c.replaceFinanceOperation("op1", linkedLunch(), 3)),
         {"PATCH", "api/v1/finance/operations/op1", {}, replaced}, f::operation},
        {"review taken off", OPERATION(c.updateFinanceOperation("op1", review)),
         {"PATCH", "api/v1/finance/operations/op1", {}, R"({"expectedVersion":7,"needsReview":false})"},
         f::operation},
        {"duplicate answered", OPERATION(c.resolveFinanceDuplicate("op1", false)),
         {"POST", "api/v1/finance/operations/op1/duplicate", {}, R"({"samePayment":false})"}, f::operation},
        {"operation deleted", OPERATION(completed(c.deleteFinanceOperation("op1", 3))),
         {"DELETE", "api/v1/finance/operations/op1", {{"expectedVersion", "3"}}, {}}, f::ok},
        {"changes, first", OPERATION(c.financeChanges(std::nullopt)),
         {"GET", "api/v1/finance/changes", {}, {}}, f::changes},
        {"changes, next", OPERATION(c.financeChanges("c1")),
         {"GET", "api/v1/finance/changes", {{"cursor", "c1"}}, {}}, f::changes},
        {"rates, any", OPERATION(c.financeRates(std::nullopt, std::nullopt)),
         {"GET", "api/v1/finance/rates", {}, {}}, f::rates},
        {"rates, base only", OPERATION(c.financeRates("KZT", std::nullopt)),
         {"GET", "api/v1/finance/rates", {{"base", "KZT"}}, {}}, f::rates},
        {"rates, of a day", OPERATION(c.financeRates("KZT", "2026-03-01")),
         {"GET", "api/v1/finance/rates", {{"base", "KZT"}, {"date", "2026-03-01"}}, {}}, f::rates},
        {"routes", OPERATION(c.financeRoutes()), {"GET", "api/v1/finance/routes", {}, {}}, f::emptyPage},
        {"new route", OPERATION(c.createFinanceRoute("To USDT", std::nullopt)),
         {"POST", "api/v1/finance/routes", {}, R"({"name":"To USDT"})"}, f::route},
        {"route renamed", OPERATION(c.updateFinanceRoute("r1", renameRoute)),
         {"PATCH", "api/v1/finance/routes/r1", {}, R"({"expectedVersion":3,"name":"Card to wallet"})"}, f::route},
    });
}

// Budgets, goal money, imports and export.
TEST_F(FinanceOperations, BudgetsImportsAndExportSendExactlyTheirRequests)
{
    // The economy flag is not set here and is still expected in the body, as false.
    CreateFinanceBudgetBody newBudget;
    newBudget.period = FinanceBudgetPeriod::week;
    newBudget.limit = {"20000000", "KZT"};
    newBudget.scope = FinanceBudgetScope::category;
    // Goes with the category scope chosen above and is sent beside it.
    newBudget.categoryId = "c1";
    FinanceBudgetPatch budgetPatch(4);
    // Clearing the name sends "name":null, while a field that was never touched would not appear.
    budgetPatch.name = Patch<QString>::clear();
    budgetPatch.warnAt = Patch<qint64>::set(80);
    // Far outside the range of a 64-bit integer, so the limit has to stay text all the way to the
    // body.
    budgetPatch.limit = FinanceBudgetPatch::Limit{"-170141183460469231731687303715884105728", "KZT"};
    // Wrapped under "money" in the request. Passing no value instead sends "money":null, which is
    // how the table removes the money from a goal.
    GoalMoneyInput money;
    money.target = {"5000000", "KZT"};

    ApplyFinanceImportBody decisions;
    // The two empty optionals are left out, so this decision is sent as key, name and kind only.
    decisions.accounts = {FinanceImportAccountDecision{"acc", std::nullopt, "Cash", FinanceAccountKind::cash, std::nullopt}};
    FinanceImportCategoryDecision newObject;
    newObject.key = "Car";
    newObject.action = FinanceImportCategoryDecision::ActionPayload::category;
    // Here the empty identifier does go out, as "id":null, unlike the empty fields of the account
    // decision above.
    newObject.object = FinanceImportCategoryDecision::ObjectPayload{
        std::nullopt, "Car", FinanceImportCategoryDecision::ObjectPayload::KindPayload::car};
    // Has an account and no object, so the body must not contain an "object" key. It also sets the
    // review flag, which the first decision leaves at its default of false.
    FinanceImportCategoryDecision bare;
    bare.key = "Food";
    bare.action = FinanceImportCategoryDecision::ActionPayload::transfer;
    bare.account = FinanceImportCategoryDecision::AccountPayload{"a1", "Kaspi", FinanceAccountKind::card};
    bare.review = true;
    // The order matters: the expected array lists "Car" first and "Food" second.
    decisions.categories = {newObject, bare};
    decisions.hints = {FinanceImportHintKey::fuel};

    // Limits are brought into range before sending: 0 becomes 1 and 500 becomes 50, a smaller
    // maximum than the 200 for operations. Running and cancelling an import are POST requests with
    // no body. The export answers with plain text, so its row uses a line of CSV and not a JSON
    // fixture.
    expectEveryRequest({
        {"budgets, least limit", OPERATION(c.financeBudgets(false, std::nullopt, 0)),
         {"GET", "api/v1/finance/budgets", {{"archived", "false"}, {"limit", "1"}}, {}}, f::emptyPage},
        {"budgets, largest limit", OPERATION(c.financeBudgets(true, "n2", 500)),
         {"GET", "api/v1/finance/budgets", {{"archived", "true"}, {"limit", "50"}, {"cursor", "n2"}}, {}},
         f::emptyPage},
        {"new budget", OPERATION(c.createFinanceBudget(newBudget)),
         {"POST", "api/v1/finance/budgets", {},
          R"({"period":"week","limit":{"amount":"20000000","asset":"KZT"},"scope":"category","categoryId":"c1",
              "economy":false})"},
         f::budget},
        {"budget change", OPERATION(c.updateFinanceBudget("b1", budgetPatch)),
         {"PATCH", "api/v1/finance/budgets/b1", {},
          R"({"expectedVersion":4,"name":null,"limit":{"amount":"-170141183460469231731687303715884105728",
              "asset":"KZT"},"warnAt":80})"},
         f::budget},
        {"goal money set", OPERATION(c.updateGoalMoney("g1", money)),
         {"PATCH", "api/v1/goals/g1", {}, R"({"money":{"target":{"amount":"5000000","asset":"KZT"}}})"}, f::goal},
        {"goal money removed", OPERATION(c.updateGoalMoney("g1", std::nullopt)),
         {"PATCH", "api/v1/goals/g1", {}, R"({"money":null})"}, f::goal},
        {"imports", OPERATION(c.financeImports("", 500)),
         {"GET", "api/v1/finance/imports", {{"limit", "50"}, {"cursor", ""}}, {}}, f::emptyPage},
        {"one import", OPERATION(c.financeImport("im1")), {"GET", "api/v1/finance/imports/im1", {}, {}},
         f::financeImport},
        {"preview", OPERATION(c.financeImportPreview("im1")),
         {"GET", "api/v1/finance/imports/im1/preview", {}, {}}, f::preview},
        {"apply", OPERATION(c.applyFinanceImport("im1", decisions)),
         {"POST", "api/v1/finance/imports/im1/apply", {},
          R"({"accounts":[{"key":"acc","name":"Cash","kind":"cash"}],"hints":["fuel"],"categories":[
              {"key":"Car","action":"category","review":false,"object":{"id":null,"name":"Car","kind":"car"}},
              {"key":"Food","action":"transfer","review":true,"account":{"id":"a1","name":"Kaspi","kind":"card"}}]})"},
         f::financeImport},
        {"run", OPERATION(c.runFinanceImport("im1")), {"POST", "api/v1/finance/imports/im1/run", {}, {}},
         f::financeImport},
        {"cancel", OPERATION(c.cancelFinanceImport("im1")), {"POST", "api/v1/finance/imports/im1/cancel", {}, {}},
         f::financeImport},
        {"export", OPERATION(c.exportFinance(FinanceExportFormat::monefy)),
         {"GET", "api/v1/finance/export", {{"format", "monefy"}}, {}}, "date;amount\n"},
    });
}

// Shared finance, settlements and debts.
TEST_F(FinanceOperations, SharesAndDebtsSendExactlyTheirRequests)
{
    // Only the name and the rule are sent; the empty optionals at both ends are left out.
    CreateFinanceShareBody newShare{std::nullopt, "Home", FinanceShareRule::equal, std::nullopt};
    UpdateFinanceShareBody weights;
    weights.expectedVersion = 3;
    // Set but empty, so the body says "weights":[]. That differs from leaving the optional unset,
    // which would send no key.
    weights.weights = QList<UpdateFinanceShareBody::WeightsPayloadPayload>{};
    // Three fields are filled in and the body holds exactly those three; the share is named in the
    // path alone.
    CreateFinanceSettlementBody settle;
    settle.fromUserId = "u1";
    settle.toUserId = "u2";
    settle.amount = "5000";
    CreateFinanceDebtBody newDebt;
    // Written on the wire as "owed_to_me", so the enumerator's spelling in C++ is not what is
    // sent.
    newDebt.direction = FinanceDebtDirection::owedToMe;
    newDebt.counterparty.name = "Aru";
    newDebt.amount = "100000";
    newDebt.asset = "KZT";
    // Carries version 2 and a single change; the untouched note and due date stay out of the
    // request.
    FinanceDebtPatch settled(2);
    settled.settled = true;
    FinanceDebtPatch outsider(2);
    // The missing user is written as "userId":null next to the name, while the new debt above,
    // which has a name only, sends no userId key.
    outsider.counterparty = FinanceDebtPatch::Counterparty{std::nullopt, "Aru"};
    outsider.note = Patch<QString>::clear();
    // Set through a patch, so the time is sent as UTC text with milliseconds, as in the other
    // requests.
    outsider.dueAt = Patch<QDateTime>::set(at("2026-04-01T00:00:00.000Z"));

    // The page limit is bounded here too: 0 becomes 1 for shared operations, and 500 becomes 200
    // for settlements and debts. The share actions differ in the last path segment alone and send
    // no body; their rows answer with a share or with a plain "ok", and both must be accepted. A
    // summary without dates has no query at all, and one with only a start has only "from".
    expectEveryRequest({
        {"shares", OPERATION(c.financeShares()), {"GET", "api/v1/finance/shares", {}, {}}, f::emptyPage},
        {"new share", OPERATION(c.createFinanceShare(newShare)),
         {"POST", "api/v1/finance/shares", {}, R"({"name":"Home","rule":"equal"})"}, f::share},
        {"people", OPERATION(c.financeSharePeople()), {"GET", "api/v1/finance/shares/people", {}, {}}, f::emptyPage},
        {"one share", OPERATION(c.financeShare("sh1")), {"GET", "api/v1/finance/shares/sh1", {}, {}}, f::share},
        {"share change", OPERATION(c.updateFinanceShare("sh1", weights)),
         {"PATCH", "api/v1/finance/shares/sh1", {}, R"({"expectedVersion":3,"weights":[]})"}, f::share},
        {"share dissolved", OPERATION(completed(c.dissolveFinanceShare("sh1", 7))),
         {"DELETE", "api/v1/finance/shares/sh1", {{"expectedVersion", "7"}}, {}}, f::ok},
        {"invitation", OPERATION(c.inviteToFinanceShare("sh1", "u2")),
         {"POST", "api/v1/finance/shares/sh1/invite", {}, R"({"userId":"u2"})"}, f::share},
        {"accept", OPERATION(completed(c.financeShareAction("sh1", FinanceShareAction::accept))),
         {"POST", "api/v1/finance/shares/sh1/accept", {}, {}}, f::share},
        {"decline", OPERATION(completed(c.financeShareAction("sh1", FinanceShareAction::decline))),
         {"POST", "api/v1/finance/shares/sh1/decline", {}, {}}, f::ok},
        {"leave", OPERATION(completed(c.financeShareAction("sh1", FinanceShareAction::leave))),
         {"POST", "api/v1/finance/shares/sh1/leave", {}, {}}, R"({"ok":true})"},
        {"member removed", OPERATION(c.removeFinanceShareMember("sh1", "u2")),
         {"DELETE", "api/v1/finance/shares/sh1/members/u2", {}, {}}, f::share},
        {"shared operations", OPERATION(c.financeShareOperations("sh1", std::nullopt, 0)),
         {"GET", "api/v1/finance/shares/sh1/operations", {{"limit", "1"}}, {}}, f::emptyPage},
        {"shared accounts", OPERATION(c.financeShareAccounts("sh1")),
         {"GET", "api/v1/finance/shares/sh1/accounts", {}, {}}, f::emptyPage},
        {"summary, whole time", OPERATION(c.financeShareSummary("sh1", std::nullopt, std::nullopt)),
         {"GET", "api/v1/finance/shares/sh1/summary", {}, {}}, f::summary},
        {"summary, from a day", OPERATION(c.financeShareSummary("sh1", at("2026-01-31T21:00:00.000Z"), std::nullopt)),
         {"GET", "api/v1/finance/shares/sh1/summary", {{"from", "2026-01-31T21:00:00.000Z"}}, {}}, f::summary},
        {"settlements", OPERATION(c.financeSettlements("sh1", "n", 500)),
         {"GET", "api/v1/finance/shares/sh1/settlements", {{"limit", "200"}, {"cursor", "n"}}, {}}, f::emptyPage},
        {"new settlement", OPERATION(c.createFinanceSettlement("sh1", settle)),
         {"POST", "api/v1/finance/shares/sh1/settlements", {}, R"({"fromUserId":"u1","toUserId":"u2","amount":"5000"})"},
         f::settlement},
        {"debts", OPERATION(c.financeDebts(FinanceDebtStatus::all, std::nullopt, 500)),
         {"GET", "api/v1/finance/debts", {{"status", "all"}, {"limit", "200"}}, {}}, f::emptyPage},
        {"new debt", OPERATION(c.createFinanceDebt(newDebt)),
         {"POST", "api/v1/finance/debts", {},
          R"({"direction":"owed_to_me","counterparty":{"name":"Aru"},"amount":"100000","asset":"KZT"})"},
         f::debt},
        {"debt settled", OPERATION(c.updateFinanceDebt("d1", settled)),
         {"PATCH", "api/v1/finance/debts/d1", {}, R"({"expectedVersion":2,"settled":true})"}, f::debt},
        {"debt with someone outside", OPERATION(c.updateFinanceDebt("d1", outsider)),
         {"PATCH", "api/v1/finance/debts/d1", {},
          R"({"expectedVersion":2,"counterparty":{"userId":null,"name":"Aru"},"note":null,
              "dueAt":"2026-04-01T00:00:00.000Z"})"},
         f::debt},
        {"debt deleted", OPERATION(completed(c.deleteFinanceDebt("d1", 2))),
         {"DELETE", "api/v1/finance/debts/d1", {{"expectedVersion", "2"}}, {}}, f::ok},
    });
}

// An identifier from outside is one path segment: "/" and "?" are
// percent-encoded, and "..", "." or nothing never reach the service.
TEST_F(FinanceOperations, IdentifiersAreOnePathSegment)
{
    // Only a whole segment of dots is special, so "..a" passes unchanged. The "=" stays as it is,
    // while a space and "#" are encoded.
    const QList<std::pair<QString, QString>> encoded{
        {"a/1", "a%2F1"}, {"a?b=1", "a%3Fb=1"}, {"..a", "..a"}, {"a b#c", "a%20b%23c"}};
    for (const auto& [id, segment] : encoded) {
        SCOPED_TRACE(id.toStdString());
        // Asks for the fully encoded path, because path() decodes by default and "a%2F1" would
        // then look like two segments. The "/base" in front comes from the client's own address.
        EXPECT_EQ(sentBy(OPERATION(c.financeShare(id)), f::share).url.path(QUrl::FullyEncoded),
                  "/base/api/v1/finance/shares/" + segment);
        // Here the identifier under test is the second one in the path, after a fixed share.
        EXPECT_EQ(sentBy(OPERATION(c.removeFinanceShareMember("sh1", id)), f::share).url.path(QUrl::FullyEncoded),
                  "/base/api/v1/finance/shares/sh1/members/" + segment);
        // And here it stands in the middle, so the text after it must survive as well.
        EXPECT_EQ(sentBy(OPERATION(c.financeImportPreview(id)), f::preview).url.path(QUrl::FullyEncoded),
                  "/base/api/v1/finance/imports/" + segment + "/preview");
    }
    // Covers an empty identifier, one dot and two dots, in the first and in the second place of a
    // path, and with different methods.
    const QList<Call> refused{
        OPERATION(c.updateFinanceAccount("..", FinanceAccountPatch(1))),
        OPERATION(completed(c.deleteFinanceOperation(".", 1))),
        OPERATION(c.runFinanceImport("")),
        OPERATION(c.removeFinanceShareMember("sh1", "..")),
        OPERATION(c.updateGoalMoney("..", std::nullopt)),
    };
    // Drops the requests recorded so far, so that the final check sees only what the refused calls
    // send.
    local.requests.clear();
    for (const Call& call : refused) {
        const auto error = failureOf<ZazorClient::TransportError>(call(client));
        // The refusal comes as a TransportError from the client itself, before any answer exists.
        EXPECT_EQ(error.kind(), ZazorClient::TransportError::Kind::invalidResponse);
    }
    EXPECT_TRUE(local.requests.isEmpty());
}

TEST_F(FinanceOperations, AnswersAreUnwrappedAndAcknowledgementsMustRead)
{
    // A paged call returns the page with its cursor, since the caller needs it to ask for the next
    // one.
    const auto page = answerOf(R"({"items":[],"nextCursor":"n2"})", [&] { return client.financeOperations({}); });
    EXPECT_EQ(page.nextCursor, std::optional<QString>("n2"));
    // Kept in a named variable because constData() below points into it.
    const QByteArray routes = QByteArray(R"({"items":[)") + f::route + "]}";
    // Routes come back as a bare list: the "items" wrapper is taken off, so the size is that of
    // the list itself.
    EXPECT_EQ(answerOf(routes.constData(), [&] { return client.financeRoutes(); }).size(), 1);
    EXPECT_TRUE(answerOf(f::emptyPage, [&] { return client.financeRoutes(); }).isEmpty());
    const QByteArray people = R"({"items":[{"userId":"u2","financeOpen":false}]})";
    EXPECT_EQ(answerOf(people.constData(), [&] { return client.financeSharePeople(); }).value(0).financeOpen, false);

    // The acknowledgements of removals and share actions are read with the
    // others' (AcknowledgementsTest.cpp); a refusal reaches the caller.
    local.answers = {{409, R"({"error":{"code":"version_conflict","message":"Changed"}})"}};
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.dissolveFinanceShare("sh1", 7)).status, 409);

    // The export is the body as it came, empty included.
    local.answers = {{200, ""}};
    // An empty answer is a valid export and must not fail as unreadable JSON.
    EXPECT_EQ(run(client.exportFinance(FinanceExportFormat::csv)), QByteArray());
    // The other calls expect JSON, as the upload test below shows; the export asks for no
    // particular type.
    EXPECT_FALSE(local.requests.last().header("Accept"));
    local.answers = {{409, R"({"error":{"code":"version_conflict","message":"stale"}})"}};
    // The code is taken from the error object in the body, so a caller can tell a version conflict
    // from other refusals with status 409.
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.updateFinanceOperation("op1", {})).code,
              QStringLiteral("version_conflict"));
}

// The statement is one "text/csv" part named "file", under a new boundary
// each time; a quote in the file name becomes an apostrophe.
TEST_F(FinanceOperations, StatementUploadIsOneCsvPart)
{
    // Has CRLF line ends of its own, including one at the very end, which must pass through the
    // multipart body untouched.
    const QByteArray statement = "date;amount\r\n01.03.2026;-1500\r\n";
    // One answer for each of the two uploads below.
    local.answers = {{200, f::preview}, {200, f::preview}};
    // The name ends in .txt, yet the part is still expected as text/csv: the type does not follow
    // the file name.
    run(client.uploadFinanceImport(R"(my "March".txt)", statement));
    run(client.uploadFinanceImport("again.csv", statement));
    // Stops here on a wrong count, since both requests are accessed by index below.
    ASSERT_EQ(local.requests.size(), 2);
    const ZazorClient::Request& first = local.requests.at(0);
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.url.path(), "/base/api/v1/finance/imports");
    EXPECT_EQ(first.header("Accept"), QByteArray("application/json"));
    const QByteArray type = first.header("Content-Type").value_or("");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=zazor-"));
    // The first "=" in the header is the one after "boundary", so the rest of the value is the
    // boundary itself.
    const QByteArray boundary = type.mid(type.indexOf('=') + 1);
    // Six bytes for "zazor-" and 36 for the part that changes, 42 in total.
    EXPECT_EQ(boundary.size(), 6 + 36);
    EXPECT_EQ(boundary.mid(6), boundary.mid(6).toUpper());
    // In the body the boundary is preceded by "--", and the closing one is also followed by "--".
    // An empty line separates the part's headers from its content. The line break before the
    // closing boundary belongs to the delimiter, so it comes on top of the one that ends the
    // statement.
    EXPECT_EQ(*first.body, "--" + boundary + "\r\n"
                               "Content-Disposition: form-data; name=\"file\"; filename=\"my 'March'.txt\"\r\n"
                               "Content-Type: text/csv\r\n\r\n"
                               + statement + "\r\n--" + boundary + "--\r\n");
    // The boundary is the only varying part of this header, so unequal headers mean a new boundary
    // for the second upload.
    EXPECT_NE(local.requests.at(1).header("Content-Type"), first.header("Content-Type"));
}

}  // namespace finance_operations_test
