#include "api/tests/OperationCases.h"

#include "api/client/APIError.h"
#include "api/client/TransportError.h"
#include "api/finance/FinanceOperationDraft.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/CreateFinanceObjectBody.h"
#include "api/schema/Schemas/FinanceCategory.h"
#include "api/schema/Schemas/FinanceObject.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceSource.h"
#include "api/schema/Schemas/UpdateFinanceOperationBody.h"

namespace finance_operations_test {

using namespace zazor_client_test;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOperationStatus;
using Components::Schemas::FinanceSource;

const char* const operation = R"({"id":"op1","kind":"expense","status":"actual","at":"2026-03-01T10:00:00.000Z",
    "from":{"accountId":"a1","asset":"KZT","amount":"150000"},"objectIds":[],"tags":[],"source":"vovuvado",
    "needsReview":false,"version":2,"updatedAt":"2026-03-01T10:00:00.000Z"})";
const char* const overview = R"({"profile":{"baseAsset":"KZT","monthStart":1},"accounts":[],"categories":[],
    "objects":[],"institutions":[]})";

FinanceOperationDraft lunch()
{
    FinanceOperationDraft draft;
    draft.kind = FinanceOperationKind::expense;
    draft.status = FinanceOperationStatus::planned;
    draft.at = at("2026-03-01T10:00:00.000Z");
    draft.from = FinanceLeg{"a1", "KZT", "150000"};
    return draft;
}

class FinanceOperations : public OperationTest {};

// Every operation the assistant's money records use, with the exact
// request each must send; the draft's absent fields travel as null and the
// occurrence only when there is one.
TEST_F(FinanceOperations, SendExactlyTheirRequests)
{
    FinanceOperationDraft linked = lunch();
    linked.itemId = "i1";
    linked.itemOccurrence = at("2026-03-02T08:00:00.000Z");
    linked.categoryId = "c1";
    linked.objectIds = {"o1"};
    linked.note = "Lunch";
    const FinanceOperationDraft plain = lunch();

    FinanceOperationsQuery everything;
    everything.limit = 500;
    everything.itemId = "i1";
    everything.status = FinanceOperationStatus::planned;
    everything.needsReview = false;
    everything.from = at("2026-03-01T00:00:00.000Z");
    FinanceOperationsQuery least;

    Components::Schemas::UpdateFinanceOperationBody change;
    change.expectedVersion = 4;
    change.status = FinanceOperationStatus::actual;
    change.from = Components::Schemas::UpdateFinanceOperationBody::FromPayload{"a1", "KZT", "9900"};
    Components::Schemas::CreateFinanceCategoryBody category;
    category.name = "Cafe";
    category.kind = Components::Schemas::CreateFinanceCategoryBody::KindPayload::income;
    Components::Schemas::CreateFinanceObjectBody object;
    object.name = "Car";
    object.kind = Components::Schemas::CreateFinanceObjectBody::KindPayload::other;

    const QByteArray page = QByteArray(R"({"items":[)") + operation + "]}";
    expectEveryRequest({
        {"overview", OPERATION(c.finance()), {"GET", "api/v1/finance", {}, {}}, overview},
        {"operations, all filters", OPERATION(c.financeOperations(everything)),
         {"GET", "api/v1/finance/operations",
          {{"limit", "200"}, {"itemId", "i1"}, {"status", "planned"}, {"needsReview", "false"},
           {"from", "2026-03-01T00:00:00.000Z"}},
          {}},
         page.constData()},
        {"operations, limit only", OPERATION(c.financeOperations(least)),
         {"GET", "api/v1/finance/operations", {{"limit", "1"}}, {}}, R"({"items":[]})"},
        {"create, tied to a task", OPERATION(c.createFinanceOperation(linked, std::nullopt, "key1", FinanceSource::vovuvado, false)),
         {"POST", "api/v1/finance/operations", {},
          R"({"kind":"expense","status":"planned","at":"2026-03-01T10:00:00.000Z",
              "from":{"accountId":"a1","asset":"KZT","amount":"150000"},"to":null,"rate":null,"fee":null,
              "categoryId":"c1","objectIds":["o1"],"note":"Lunch","original":null,"routeId":null,"shareId":null,
              "itemId":"i1","itemOccurrence":"2026-03-02T08:00:00.000Z","sourceKey":"key1","source":"vovuvado",
              "needsReview":false})"},
         operation},
        {"create, on its own", OPERATION(c.createFinanceOperation(plain, "op9", std::nullopt, FinanceSource::manual, true)),
         {"POST", "api/v1/finance/operations", {},
          R"({"kind":"expense","status":"planned","at":"2026-03-01T10:00:00.000Z",
              "from":{"accountId":"a1","asset":"KZT","amount":"150000"},"to":null,"rate":null,"fee":null,
              "categoryId":null,"objectIds":[],"note":null,"original":null,"routeId":null,"shareId":null,
              "itemId":null,"id":"op9","source":"manual","needsReview":true})"},
         operation},
        {"update in place", OPERATION(c.updateFinanceOperation("op/1", change)),
         {"PATCH", "api/v1/finance/operations/op%2F1", {},
          R"({"expectedVersion":4,"status":"actual","from":{"accountId":"a1","asset":"KZT","amount":"9900"}})"},
         operation},
        {"new category", OPERATION(c.createFinanceCategory(category)),
         {"POST", "api/v1/finance/categories", {}, R"({"name":"Cafe","kind":"income"})"},
         R"({"id":"c2","name":"Cafe","kind":"income","origin":"user","archived":false,"version":1,
             "updatedAt":"2026-03-01T10:00:00.000Z"})"},
        {"new object", OPERATION(c.createFinanceObject(object)),
         {"POST", "api/v1/finance/objects", {}, R"({"name":"Car","kind":"other"})"},
         R"({"id":"o2","name":"Car","kind":"other","archived":false,"version":1,
             "updatedAt":"2026-03-01T10:00:00.000Z"})"},
    });
}

TEST_F(FinanceOperations, AnswersAreDecodedAndRefusalsThrown)
{
    const auto page = answerOf(R"({"items":[],"nextCursor":"n2"})", [&] { return client.financeOperations({}); });
    EXPECT_EQ(page.nextCursor, std::optional<QString>("n2"));
    const auto created = answerOf(operation, [&] {
        return client.createFinanceOperation(lunch(), std::nullopt, std::nullopt, FinanceSource::vovuvado, false);
    });
    EXPECT_EQ(created.version, 2);

    local.answers = {{200, "{}"}};
    EXPECT_THROW(run(client.finance()), ZazorClient::TransportError);
    local.answers = {{409, R"({"error":{"code":"version_conflict","message":"stale"}})"}};
    EXPECT_THROW(run(client.updateFinanceOperation("op1", {})), ZazorClient::APIError);
}

}  // namespace finance_operations_test
