/*
 * Builds JSON bodies by joining raw string pieces with the arguments. Small builders make one
 * record each, overviewJson() and pageJson() wrap them, and answerLoad() hands a full set to a
 * scripted service. The records refer to each other by id: an operation points at account a1 and
 * category c1 by default, a transfer also at a2, so a change of ids in the overview has to be
 * followed there. Arguments go in unescaped, so a quote or backslash in a name breaks the JSON.
 * Amounts are strings of minor units, 120050 being 1,200.50 USD.
 */
#pragma once

#include "api/finance/FinanceOperationDraft.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

// Finance answers as the service writes them, for the finance model and
// screen tests: a KZT profile with a card in KZT, a USD wallet, an archived
// account, expense and income categories and an object.
namespace finance_fixtures {

// The quotes are part of the value, so callers splice it in bare after a colon. The fixed moment
// keeps results independent of the clock.
inline QByteArray at() { return R"("2026-03-05T10:00:00.000Z")"; }

// An account with one asset: the code goes into both `assets` and `balances`, so the two agree. A
// null `institution` leaves the key out.
inline QByteArray accountJson(const char* id, const char* name, const char* asset, const char* balance,
                              bool archived = false, const char* institution = nullptr)
{
    QByteArray json = QByteArray(R"({"id":")") + id + R"(","name":")" + name + R"(","kind":"card","assets":[{"code":")" +
                      asset + R"(","opening":"0"}],"balances":[{"code":")" + asset + R"(","amount":")" + balance +
                      R"("}],"archived":)" + (archived ? "true" : "false") + R"(,"version":1,"updatedAt":)" + at();
    if (institution)
        json += QByteArray(R"(,"institutionId":")") + institution + "\"";
    return json + "}";
}

inline QByteArray overviewJson(const QList<QByteArray>& accounts = {
                                   accountJson("a1", "Kaspi Gold", "KZT", "25000000", false, "kaspi"),
                                   accountJson("a2", "Wallet", "USD", "120050"),
                                   accountJson("a3", "Old card", "KZT", "0", true)})
{
    // c2 hangs under c1, c3 is the income one and c4 is archived. A forms test swaps the
    // institutions array with replace(), which does nothing when it finds no exact match, so a
    // change in its spacing or order has to be made there too.
    return R"({"profile":{"baseAsset":"KZT","monthStart":1},"accounts":[)" + accounts.join(',') +
           R"(],"categories":[)"
           R"({"id":"c1","name":"Food","kind":"expense","icon":"🍞","origin":"user","archived":false,"version":1,"updatedAt":)" +
           at() +
           R"(},{"id":"c2","name":"Cafe","parentId":"c1","kind":"expense","origin":"user","archived":false,"version":1,"updatedAt":)" +
           at() +
           R"(},{"id":"c3","name":"Salary","kind":"income","origin":"user","archived":false,"version":1,"updatedAt":)" +
           at() +
           R"(},{"id":"c4","name":"Taxi","kind":"expense","origin":"user","archived":true,"version":1,"updatedAt":)" +
           at() +
           R"(}],"objects":[{"id":"ob1","name":"Car","kind":"car","archived":false,"version":1,"updatedAt":)" + at() +
           R"(}],"institutions":[{"id":"kaspi","name":"Kaspi","country":"KZ","kind":"bank","color":"#F14635"}]})";
}

inline QByteArray operationJson(const char* id, const char* kind, const char* amount, const char* status = "actual",
                                const char* category = "c1", const char* account = "a1", const char* asset = "KZT")
{
    QByteArray json = QByteArray(R"({"id":")") + id + R"(","kind":")" + kind + R"(","status":")" + status +
                      R"(","at":)" + at() + R"(,"from":{"accountId":")" + account + R"(","asset":")" + asset +
                      R"(","amount":")" + amount + R"("},"objectIds":[],"tags":[],"source":"manual","needsReview":false,"version":2,"updatedAt":)" +
                      at();
    // The QByteArray makes this compare text; two char pointers would compare addresses. A
    // transfer takes a fixed second leg, 10.00 USD into a2, and ignores `category`; other kinds
    // leave the category out when it is null.
    if (QByteArray(kind) == "transfer")
        json += R"(,"to":{"accountId":"a2","asset":"USD","amount":"1000"})";
    else if (category)
        json += QByteArray(R"(,"categoryId":")") + category + "\"";
    return json + "}";
}

inline QByteArray pageJson(const QList<QByteArray>& items, const char* next = nullptr)
{
    QByteArray json = "{\"items\":[" + items.join(',') + "]";
    // Without `next` the key is left out, rather than written as null or as an empty string.
    if (next)
        json += QByteArray(R"(,"nextCursor":")") + next + "\"";
    return json + "}";
}

// A test turns "complete":false and "status":"open" into other values by exact text. The former is
// there only with `money`.
inline QByteArray goalJson(const char* id, bool money)
{
    QByteArray json = QByteArray(R"({"id":")") + id +
                      R"(","spaceId":"s1","ownerId":"u1","hideTitle":false,"status":"open","createdAt":)" + at() +
                      R"(,"viewer":"owner","steps":[])";
    if (money)
        json += R"(,"money":{"target":{"amount":"100000","asset":"KZT"},"complete":false})";
    return json + "}";
}

// A monthly budget of 1,500 ₸ over all spending, `percent` spent at `level`.
inline QByteArray budgetJson(const char* id, const char* level = "ok", int percent = 40)
{
    // `percent` and `level` go in as given and are not worked out from the amounts: spent stays
    // 1000 of 150000 whatever is asked for.
    return QByteArray(R"({"id":")") + id +
           R"(","period":"month","limit":{"amount":"150000","asset":"KZT"},"scope":"all",)"
           R"("economy":false,"warnAt":80,"archived":false,"version":1,"createdAt":)" +
           at() + R"(,"updatedAt":)" + at() +
           R"(,"progress":{"from":"2026-03-01T00:00:00.000Z","to":"2026-04-01T00:00:00.000Z","spent":"1000",)"
           R"("left":"149000","percent":)" +
           QByteArray::number(percent) + R"(,"daysLeft":12,"perDay":"100","forecast":"2000","level":")" + level +
           R"(","threshold":80,"missing":[]}})";
}

inline QByteArray routeJson(const char* id, const char* name)
{
    return QByteArray(R"({"id":")") + id + R"(","name":")" + name +
           R"(","archived":false,"version":1,"legs":[],"base":"KZT","totalFeesInBase":"0","totalRateLossInBase":"0","unknownLegs":0,"updatedAt":)" +
           at() + "}";
}

// The service's preview of a statement whose import is `import`: two file
// accounts (one new), three categories of 12, 5 and 12 rows (one to
// review), two note hints, four rows already recorded.
inline QByteArray importPreviewJson(const QByteArray& import)
{
    // The row counts agree with each other: assets 25 + 4, accounts 25 + 4, categories 12 + 5 +
    // 12, each 29. The KZT expense of 9000000 is the 6000000 and 3000000 of the two expense
    // categories. `import` is pasted in whole and has to be complete JSON already.
    return R"({"import":)" + import +
           R"(,"format":{"delimiter":",","decimal":".","dateOrder":"dmy"},)"
           R"("assets":[{"asset":"KZT","rows":25,"expense":"9000000","income":"45000000"},)"
           R"({"asset":"USD","rows":4,"expense":"12000","income":"0"}],)"
           R"("accounts":[{"key":"fa1","name":"Kaspi","asset":"KZT","rows":25,)"
           R"("suggestion":{"key":"fa1","id":"a1","name":"Kaspi Gold","kind":"card"},"fromRule":false},)"
           R"({"key":"fa2","name":"Cash USD","asset":"USD","rows":4,)"
           R"("suggestion":{"key":"fa2","name":"Cash USD","kind":"cash"},"fromRule":false}],)"
           R"("categories":[{"key":"k1","name":"Products","kind":"expense","rows":12,)"
           R"("totals":[{"asset":"KZT","amount":"6000000"}],)"
           R"("suggestion":{"key":"k1","action":"category","categoryId":"c1","review":false},"reason":"similar"},)"
           R"({"key":"k2","name":"Cafe and more","kind":"expense","rows":5,"totals":[{"asset":"KZT","amount":"3000000"}],)"
           R"("suggestion":{"key":"k2","action":"category","newCategory":{"name":"Cafe and more"},"tag":"Coffee","review":true},"reason":"own"},)"
           R"({"key":"k3","name":"Salary","kind":"income","rows":12,"totals":[{"asset":"KZT","amount":"45000000"}],)"
           R"("suggestion":{"key":"k3","action":"category","categoryId":"c3","review":false},"reason":"same"}],)"
           R"("hints":[{"key":"fuel","rows":3},{"key":"parking","rows":2}],)"
           R"("duplicates":4,"problems":[]})";
}

// Answers every request of a finance load: the overview above, rates of the
// dollar, one expense in each list, no routes, budgets, goals or shares.
template <typename Service>
void answerLoad(Service& service, const QByteArray& overview = overviewJson())
{
    // A later answer for the same route takes the place of an earlier one. A test that needs other
    // data calls this first and then scripts its own answer, before the load starts.
    service.answer("GET /api/v1/finance", 200, overview);
    service.answer("GET /api/v1/finance/rates", 200, R"({"base":"KZT","rates":{"USD":{"rate":"512.5","source":"cb"}}})");
    service.answer("GET /api/v1/finance/operations", 200, pageJson({operationJson("o1", "expense", "5000")}));
    service.answer("GET /api/v1/finance/routes", 200, R"({"items":[]})");
    service.answer("GET /api/v1/finance/budgets", 200, R"({"items":[]})");
    service.answer("GET /api/v1/goals", 200, R"({"items":[]})");
    service.answer("GET /api/v1/finance/shares", 200, R"({"items":[]})");
}

inline FinanceOperationDraft draft()
{
    // An expense of 1,500.00 KZT from a1 at the moment at() gives; fields not set here keep their
    // defaults.
    FinanceOperationDraft draft;
    draft.kind = Components::Schemas::FinanceOperationKind::expense;
    draft.status = Components::Schemas::FinanceOperationStatus::actual;
    draft.at = QDateTime::fromString(QStringLiteral("2026-03-05T10:00:00Z"), Qt::ISODate);
    draft.from = FinanceLeg{QStringLiteral("a1"), QStringLiteral("KZT"), QStringLiteral("150000")};
    return draft;
}

}  // namespace finance_fixtures
