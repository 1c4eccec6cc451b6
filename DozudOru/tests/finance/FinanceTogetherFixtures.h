/*
 * Builds the JSON bodies that the shared-finance tests give to their scripted service, by joining
 * raw string pieces with the arguments. The small builders return one object as bytes, the list
 * and summary builders take such objects and place them in arrays, and answerTogether registers a
 * set of bodies under the routes of a refresh. Arguments are pasted in unescaped, so a quote or
 * backslash in a name would break the JSON. An optional text that is null leaves its field out
 * instead of writing null.
 */
#pragma once

#include "DozudOru/tests/finance/FinanceFixtures.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

// Shared-finance answers as the service writes them: shares of a few
// members, their summaries, settlements and debts.
namespace finance_together_fixtures {

using finance_fixtures::at;

inline QByteArray memberJson(const char* user, const char* status, const char* name = nullptr, int weight = 1)
{
    // The weight is a bare number and at() stands as a whole JSON value, so neither gets quotes
    // here. The object stays open until the return, so that a name can still follow.
    QByteArray json = QByteArray(R"({"userId":")") + user + R"(","weight":)" + QByteArray::number(weight) +
                      R"(,"status":")" + status + R"(","invitedAt":)" + at();
    if (name)
        json += QByteArray(R"(,"name":")") + name + "\"";
    return json + "}";
}

// The members are finished objects, joined in the order given, and tests rely on that order. The
// owner is "u1" unless named, whether or not that user is among the members.
inline QByteArray shareJson(const char* id, const char* name, const QList<QByteArray>& members,
                            const char* owner = "u1", const char* rule = "equal")
{
    return QByteArray(R"({"id":")") + id + R"(","ownerId":")" + owner + R"(","name":")" + name + R"(","rule":")" +
           rule + R"(","members":[)" +
           members.join(',') + R"(],"baseAsset":"KZT","version":3,"createdAt":)" + at() + R"(,"updatedAt":)" + at() +
           "}";
}

inline QByteArray listJson(const QList<QByteArray>& items) { return "{\"items\":[" + items.join(',') + "]}"; }

inline QByteArray transferJson(const char* from, const char* to, const char* amount)
{
    // The amount is written as a JSON string, so its digits stay in the body exactly as typed.
    return QByteArray(R"({"fromUserId":")") + from + R"(","toUserId":")" + to + R"(","amount":")" + amount + "\"}";
}

// The one fixed member is u1 with zero figures, even when transfers are passed: nothing here is
// worked out from them. A former name adds u9 with the status "left", a user whom the share's own
// member list need not contain.
inline QByteArray summaryJson(const QList<QByteArray>& transfers = {}, const char* formerName = nullptr)
{
    QByteArray members =
        R"({"userId":"u1","status":"active","weight":1,"paid":"0","share":"0","given":"0","received":"0","balance":"0"})";
    if (formerName)
        members += QByteArray(R"(,{"userId":"u9","name":")") + formerName +
                   R"(","status":"left","weight":1,"paid":"0","share":"0","given":"0","received":"0","balance":"0"})";
    return R"({"base":"KZT","rule":"equal","total":"0","members":[)" + members + R"(],"transfers":[)" +
           transfers.join(',') + R"(],"missing":[]})";
}

// The share id is fixed to s1, so records made with defaults differ in their id alone.
inline QByteArray settlementJson(const char* id, const char* from = "u2", const char* to = "u1",
                                 const char* amount = "100")
{
    return QByteArray(R"({"id":")") + id + R"(","shareId":"s1","fromUserId":")" + from + R"(","toUserId":")" + to +
           R"(","amount":")" + amount + R"(","asset":"KZT","at":)" + at() +
           R"(,"createdBy":"u1","createdAt":)" + at() + "}";
}

inline QByteArray debtJson(const char* id, const char* name = "Dana")
{
    return QByteArray(R"({"id":")") + id + R"(","direction":"i_owe","counterparty":{"name":")" + name +
           R"("},"amount":"5000","asset":"KZT","version":1,"createdAt":)" + at() + R"(,"updatedAt":)" + at() + "}";
}

// A record in a shared budget, by `author`.
inline QByteArray sharedOperationJson(const char* id, const char* author, const char* kind, const char* amount,
                                      const char* category = nullptr)
{
    // The operation is nested whole under its own key; the author, account name and category sit
    // beside it, not inside it.
    QByteArray json = QByteArray(R"({"operation":)") +
                      finance_fixtures::operationJson(id, kind, amount, "actual", nullptr) + R"(,"authorId":")" +
                      author + R"(","accountName":"Kaspi Gold")";
    if (category)
        json += QByteArray(R"(,"categoryName":")") + category + "\"";
    return json + "}";
}

inline QByteArray sharedAccountJson(const char* id, const char* owner, const char* ownerName = nullptr)
{
    QByteArray json = QByteArray(R"({"account":)") + finance_fixtures::accountJson(id, "Family card", "KZT", "1250000") +
                      R"(,"ownerId":")" + owner + "\"";
    if (ownerName)
        json += QByteArray(R"(,"ownerName":")") + ownerName + "\"";
    return json + "}";
}

// A summary member with what they paid and are due.
inline QByteArray summaryMemberJson(const char* user, const char* name, const char* paid, const char* due,
                                    const char* status = "active")
{
    // The due amount goes into the field "share". The balance stays "0" whatever is passed: paid
    // 3000000 and due 1400000 do not make it 1600000.
    return QByteArray(R"({"userId":")") + user + R"(","name":")" + name + R"(","status":")" + status +
           R"(","weight":1,"paid":")" + paid + R"(","share":")" + due +
           R"(","given":"0","received":"0","balance":"0"})";
}

inline QByteArray fullSummaryJson(const QList<QByteArray>& members, const QList<QByteArray>& transfers,
                                  const char* missing = "")
{
    // The missing assets are pasted between the brackets as they are, so the caller writes the
    // quotes and commas. The total is fixed and does not follow the members.
    return R"({"base":"KZT","rule":"equal","total":"4200000","members":[)" + members.join(',') +
           R"(],"transfers":[)" + transfers.join(',') + R"(],"missing":[)" + missing + "]}";
}

// A debt in full: direction, note, due day and, when repaid, its day.
inline QByteArray fullDebtJson(const char* id, const char* name, const char* direction, const char* amount,
                               const char* note = nullptr, bool due = false, bool repaid = false,
                               const char* user = nullptr)
{
    // The counterparty object is left open so that a user id can still be added; the brace that
    // begins the amount piece closes it.
    QByteArray json = QByteArray(R"({"id":")") + id + R"(","direction":")" + direction + R"(","counterparty":{"name":")" +
                      name + "\"";
    if (user)
        json += QByteArray(R"(,"userId":")") + user + "\"";
    json += QByteArray(R"(},"amount":")") + amount + R"(","asset":"KZT","version":4,"createdAt":)" + at() +
            R"(,"updatedAt":)" + at();
    if (note)
        json += QByteArray(R"(,"note":")") + note + "\"";
    // Both days are fixed. With both flags set, the debt is repaid on 20 March, before it falls
    // due on 10 April.
    if (due)
        json += R"(,"dueAt":"2026-04-10T12:00:00.000Z")";
    if (repaid)
        json += R"(,"settledAt":"2026-03-20T09:00:00.000Z")";
    return json + "}";
}

inline QByteArray personJson(const char* user, const char* name, bool financeOpen = true)
{
    QByteArray json = QByteArray(R"({"userId":")") + user + R"(","financeOpen":)" + (financeOpen ? "true" : "false");
    if (name)
        json += QByteArray(R"(,"name":")") + name + "\"";
    return json + "}";
}

// Answers a full refresh: the shares given, open debts, and for "s1" an
// empty summary, accounts, records and settlements.
template <typename Service>
void answerTogether(Service& service, const QList<QByteArray>& shares, const QByteArray& summary = summaryJson())
{
    // The service type only has to offer answer with a route, a status and a body. A test with
    // another active share must answer the four detail routes of that share itself.
    service.answer("GET /api/v1/finance/shares", 200, listJson(shares));
    service.answer("GET /api/v1/finance/debts", 200, finance_fixtures::pageJson({debtJson("d1")}));
    service.answer("GET /api/v1/finance/shares/s1/summary", 200, summary);
    service.answer("GET /api/v1/finance/shares/s1/accounts", 200, listJson({}));
    service.answer("GET /api/v1/finance/shares/s1/operations", 200, finance_fixtures::pageJson({}));
    service.answer("GET /api/v1/finance/shares/s1/settlements", 200, finance_fixtures::pageJson({}));
}

}  // namespace finance_together_fixtures
