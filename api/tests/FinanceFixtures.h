/*
 * Holds one small JSON answer per kind of finance record, plus an empty page and a plain
 * acknowledgement, as constants that tests hand to a fake service. Two macros paste shared text
 * into the literals at compile time and are undefined at the end, so they do not leak into the
 * files that include this one.
 */
#pragma once

// Answers of the finance endpoints as the service writes them, shared by the
// operation tables and the loopback service tests.
namespace finance_fixtures {

// Carries its own JSON quotes, so it is pasted where a bare value belongs, between the end of one
// raw literal and the start of the next.
#define FINANCE_AT "\"2026-03-01T10:00:00.000Z\""

// The amount is a JSON string, not a number. Line breaks inside the raw literals fall between
// tokens, where JSON ignores them.
inline const char* const operation = R"({"id":"op1","kind":"expense","status":"actual","at":)" FINANCE_AT R"(,
    "from":{"accountId":"a1","asset":"KZT","amount":"150000"},"objectIds":[],"tags":[],"source":"vovuvado",
    "needsReview":false,"version":2,"updatedAt":)" FINANCE_AT "}";
inline const char* const overview = R"({"profile":{"baseAsset":"KZT","monthStart":1},"accounts":[],"categories":[],
    "objects":[],"institutions":[]})";
inline const char* const profile = R"({"baseAsset":"KZT","monthStart":5,"autoAccountId":"a1"})";
inline const char* const account = R"({"id":"a1","name":"Kaspi","kind":"card","assets":[{"code":"KZT","opening":"0"}],
    "balances":[],"archived":false,"version":1,"updatedAt":)" FINANCE_AT "}";
inline const char* const category = R"({"id":"c2","name":"Cafe","kind":"income","origin":"user","archived":false,
    "version":1,"updatedAt":)" FINANCE_AT "}";
inline const char* const object = R"({"id":"o2","name":"Car","kind":"other","archived":false,"version":1,
    "updatedAt":)" FINANCE_AT "}";
// A rate loss may be negative, and it too is written as a string.
inline const char* const route = R"({"id":"r1","name":"To USDT","archived":false,"version":1,"legs":[],"base":"KZT",
    "totalFeesInBase":"0","totalRateLossInBase":"-150","unknownLegs":0,"updatedAt":)" FINANCE_AT "}";
// Has a deleted identifier beside the empty lists, and a cursor although hasMore is false.
inline const char* const changes = R"({"accounts":[],"categories":[],"objects":[],"operations":[],
    "deletedOperationIds":["op0"],"cursor":"c2","hasMore":false})";
inline const char* const rates = R"({"base":"KZT","rates":{"USD":{"rate":"512.5","source":"nbk"},
    "USDT@TRC20":{"rate":"511.9","source":"market"}}})";
// FINANCE_AT is pasted four times: for both ends of the progress period and for the two times of
// the budget itself.
inline const char* const budget = R"({"id":"b1","period":"month","limit":{"amount":"20000000","asset":"KZT"},
    "scope":"all","economy":false,"archived":false,"progress":{"from":)" FINANCE_AT R"(,"to":)" FINANCE_AT R"(,
    "spent":"0","left":"20000000","percent":0,"daysLeft":30,"perDay":"666666","forecast":"0","level":"ok",
    "threshold":80,"missing":[]},"version":4,"createdAt":)" FINANCE_AT R"(,"updatedAt":)" FINANCE_AT "}";
inline const char* const goal = R"({"id":"g1","spaceId":"s1","ownerId":"u1","hideTitle":false,"status":"open",
    "createdAt":)" FINANCE_AT R"(,"viewer":"owner","steps":[]})";
// A macro and not a constant, because the compiler joins adjacent literals but cannot join a const
// char* into one. FINANCE_AT is expanded where this macro is used, so it has to be still defined
// there.
#define FINANCE_IMPORT                                                                                                 \
    R"({"id":"im1","source":"monefy","fileName":"s.csv","status":"draft","rows":3,"processed":0,"created":0,)"        \
    R"("skipped":0,"review":0,"errors":0,"createdAt":)" FINANCE_AT R"(,"version":1})"
inline const char* const financeImport = FINANCE_IMPORT;
// Nests the same import under "import". In a raw literal the \t stays a backslash and a letter,
// which JSON then reads as a tab.
inline const char* const preview = R"({"import":)" FINANCE_IMPORT R"(,"format":{"delimiter":"\t","decimal":".",
    "dateOrder":"dmy"},"assets":[],"accounts":[],"categories":[],"hints":[],"duplicates":0,"problems":[]})";
inline const char* const share = R"({"id":"sh1","ownerId":"u1","name":"Home","rule":"equal","members":[],
    "baseAsset":"KZT","version":3,"createdAt":)" FINANCE_AT R"(,"updatedAt":)" FINANCE_AT "}";
inline const char* const summary = R"({"base":"KZT","rule":"equal","total":"0","members":[],"transfers":[],
    "missing":[]})";
inline const char* const settlement = R"({"id":"st1","shareId":"sh1","fromUserId":"u1","toUserId":"u2",
    "amount":"5000","asset":"KZT","at":)" FINANCE_AT R"(,"createdBy":"u1","createdAt":)" FINANCE_AT "}";
inline const char* const debt = R"({"id":"d1","direction":"i_owe","counterparty":{"name":"Aru"},"amount":"100000",
    "asset":"KZT","version":2,"createdAt":)" FINANCE_AT R"(,"updatedAt":)" FINANCE_AT "}";
// Has no nextCursor, so it stands for the last page as well as for an empty list.
inline const char* const emptyPage = R"({"items":[]})";
inline const char* const ok = R"({"ok":true})";

}  // namespace finance_fixtures

#undef FINANCE_IMPORT
#undef FINANCE_AT
