#pragma once

#include "DozudOru/tests/finance/FinanceFixtures.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

// Shared-finance answers as the service writes them: shares of a few
// members, their summaries, settlements and debts.
namespace finance_together_fixtures {

using finance_fixtures::at;

inline QByteArray memberJson(const char* user, const char* status, const char* name = nullptr)
{
    QByteArray json = QByteArray(R"({"userId":")") + user + R"(","weight":1,"status":")" + status +
                      R"(","invitedAt":)" + at();
    if (name)
        json += QByteArray(R"(,"name":")") + name + "\"";
    return json + "}";
}

inline QByteArray shareJson(const char* id, const char* name, const QList<QByteArray>& members)
{
    return QByteArray(R"({"id":")") + id + R"(","ownerId":"u1","name":")" + name + R"(","rule":"equal","members":[)" +
           members.join(',') + R"(],"baseAsset":"KZT","version":3,"createdAt":)" + at() + R"(,"updatedAt":)" + at() +
           "}";
}

inline QByteArray listJson(const QList<QByteArray>& items) { return "{\"items\":[" + items.join(',') + "]}"; }

inline QByteArray transferJson(const char* from, const char* to, const char* amount)
{
    return QByteArray(R"({"fromUserId":")") + from + R"(","toUserId":")" + to + R"(","amount":")" + amount + "\"}";
}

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

inline QByteArray settlementJson(const char* id)
{
    return QByteArray(R"({"id":")") + id +
           R"(","shareId":"s1","fromUserId":"u2","toUserId":"u1","amount":"100","asset":"KZT","at":)" + at() +
           R"(,"createdBy":"u1","createdAt":)" + at() + "}";
}

inline QByteArray debtJson(const char* id, const char* name = "Dana")
{
    return QByteArray(R"({"id":")") + id + R"(","direction":"i_owe","counterparty":{"name":")" + name +
           R"("},"amount":"5000","asset":"KZT","version":1,"createdAt":)" + at() + R"(,"updatedAt":)" + at() + "}";
}

// Answers a full refresh: the shares given, open debts, and for "s1" an
// empty summary, accounts, records and settlements.
template <typename Service>
void answerTogether(Service& service, const QList<QByteArray>& shares, const QByteArray& summary = summaryJson())
{
    service.answer("GET /api/v1/finance/shares", 200, listJson(shares));
    service.answer("GET /api/v1/finance/debts", 200, finance_fixtures::pageJson({debtJson("d1")}));
    service.answer("GET /api/v1/finance/shares/s1/summary", 200, summary);
    service.answer("GET /api/v1/finance/shares/s1/accounts", 200, listJson({}));
    service.answer("GET /api/v1/finance/shares/s1/operations", 200, finance_fixtures::pageJson({}));
    service.answer("GET /api/v1/finance/shares/s1/settlements", 200, finance_fixtures::pageJson({}));
}

}  // namespace finance_together_fixtures
