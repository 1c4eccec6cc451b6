/*
 * Pins down the JSON that finance records, request bodies and queries produce and accept. Most
 * tests build a value, write it and compare it with a literal, or damage one key of a valid object
 * and compare the decoding error, given as a failure kind and a key path. Drafts treat some absent
 * keys leniently, while service records reject a whole answer for one bad value. Amounts and rates
 * are handled as text throughout, so digits must come back unchanged. The last test covers the
 * rates table and the names of export files.
 */
#include "api/tests/FinanceFixtures.h"
#include "api/tests/RecordJsonChecks.h"

#include "api/finance/FinanceAccountPatch.h"
#include "api/finance/FinanceBudgetPatch.h"
#include "api/finance/FinanceExportFileName.h"
#include "api/finance/FinanceOperationCreate.h"
#include "api/finance/FinanceOperationDraft.h"
#include "api/finance/FinanceOperationReplace.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/finance/FinanceRatesTable.h"
#include "api/schema/Schemas/CreateFinanceAccountBody.h"
#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/CreateFinanceObjectBody.h"
#include "api/schema/Schemas/CreateFinanceOperationBody.h"
#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceDebt.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceRates.h"
#include "api/schema/Schemas/FinanceRoute.h"
#include "api/schema/Schemas/FinanceShareList.h"
#include "api/schema/Schemas/FinanceSharedOperationPage.h"
#include "api/schema/Schemas/ResolveFinanceDuplicateBody.h"
#include "api/schema/Schemas/UpdateFinanceOperationBody.h"
#include "api/schema/Schemas/UpdateFinanceProfileBody.h"

#include <QtCore/QTimeZone>

namespace finance_records_test {

using namespace record_json_checks;
using namespace Components::Schemas;
namespace f = finance_fixtures;

// The most negative amount a signed 128-bit count of minor units holds, and
// one whole unit of an asset with 18 decimals.
const char* const mostNegative = "-170141183460469231731687303715884105728";
const char* const oneEighteenDecimalUnit = "1000000000000000000";

// Sets only what a draft cannot do without, leaving the optional fields at their defaults. It is a
// transfer with no receiving leg, which the record accepts: reading and writing do not check that
// the legs suit the kind.
FinanceOperationDraft bareDraft()
{
    FinanceOperationDraft draft;
    draft.kind = FinanceOperationKind::transfer;
    draft.status = FinanceOperationStatus::actual;
    draft.at = dateAt("2026-03-01T10:00:00.123Z");
    draft.from = FinanceLeg{"a1", "KZT", mostNegative};
    return draft;
}

// Fills the optional fields with texts that a number type would rewrite: a rate with trailing
// zeros and an original amount of "-000". The fee has no category, which leaves one absent value
// nested inside a present one.
FinanceOperationDraft fullDraft()
{
    FinanceOperationDraft draft = bareDraft();
    draft.to = FinanceLeg{"w1", "USDT@TRC20", oneEighteenDecimalUnit};
    draft.rate = "0.00195312500000000000";
    draft.fee = FinanceOperationDraft::Fee{"a1", "KZT", "0", std::nullopt};
    draft.categoryId = "c1";
    draft.objectIds = {"o1", "o2"};
    draft.note = "Перевод";
    draft.original = FinanceOperationDraft::Original{"USD", "-000"};
    draft.routeId = "r1";
    draft.itemId = "i1";
    draft.itemOccurrence = dateAt("2026-03-02T08:00:00.000Z");
    draft.shareId = "sh1";
    return draft;
}

TEST(FinanceDraft, WritesEveryKeyButTheOccurrenceWithNullsForAbsentValues)
{
    // The literal has itemId as null but no itemOccurrence: the occurrence is the one absent value
    // that leaves no key. The order of keys in the literal does not matter, since QJsonObject
    // keeps its keys sorted.
    EXPECT_EQ(text(bareDraft().toJson()),
              text(objectOf(R"({"kind":"transfer","status":"actual","at":"2026-03-01T10:00:00.123Z",
                  "from":{"accountId":"a1","asset":"KZT","amount":"-170141183460469231731687303715884105728"},
                  "to":null,"rate":null,"fee":null,"categoryId":null,"objectIds":[],"note":null,"original":null,
                  "routeId":null,"shareId":null,"itemId":null})")));
    // The same rule holds one level down: a fee without a category still writes categoryId as
    // null.
    const QJsonObject fee = fullDraft().toJsonObject().value("fee").toObject();
    EXPECT_TRUE(fee.contains("categoryId") && fee.value("categoryId").isNull());
}

// Both date forms give back the draft that was written, amount texts
// character for character.
TEST(FinanceDraft, ReadsBackWhatItWrote)
{
    for (const FinanceDateForm form : {FinanceDateForm::wire, FinanceDateForm::referenceSeconds}) {
        for (const FinanceOperationDraft& draft : {bareDraft(), fullDraft()}) {
            // Writer and reader must be given the same form, since one writes dates as text and
            // the other as a number of seconds.
            EXPECT_EQ(FinanceOperationDraft::fromJson(draft.toJsonObject(form), form), draft);
        }
    }
    // 1 January 2001 is second 0 of the stored form.
    FinanceOperationDraft draft = bareDraft();
    // One second and 500 milliseconds after the reference instant must give 1.5, so milliseconds
    // end up in the fraction.
    draft.at = dateAt("2001-01-01T00:00:01.500Z");
    EXPECT_EQ(draft.toJsonObject(FinanceDateForm::referenceSeconds).value("at").toDouble(), 1.5);
}

TEST(FinanceDraft, ReadsOptionalKeysLeniently)
{
    const QJsonObject bare = bareDraft().toJsonObject();
    // A create body reads as a draft: its own keys are ignored.
    const QJsonObject created = FinanceOperationCreate{bareDraft(), "op1", "k", FinanceSource::bankPush, true}
                                    .toJson()
                                    .toObject();
    EXPECT_EQ(FinanceOperationDraft::fromJson(created), bareDraft());
    // A missing list and a null list both read as an empty one, so callers need not tell them
    // apart.
    EXPECT_EQ(FinanceOperationDraft::fromJson(without(bare, "objectIds")).objectIds, QList<QString>());
    EXPECT_EQ(FinanceOperationDraft::fromJson(with(bare, "objectIds", QJsonValue::Null)).objectIds, QList<QString>());
    QJsonObject fee = objectOf(R"({"accountId":"a1","asset":"KZT","amount":"100"})");
    EXPECT_EQ(FinanceOperationDraft::fromJson(with(bare, "fee", fee)).fee->categoryId, std::nullopt);

    // Each row breaks one thing in a readable draft. The path names the innermost key at fault, as
    // in fee.amount, and list positions appear as "Index 0". The row with a number for at fails
    // because the default form expects date text; numbers belong to the stored form.
    const QList<std::pair<QJsonObject, std::string>> failures{
        {without(bare, "from"), "keyNotFound at from"},
        {with(bare, "kind", "refund"), "dataCorrupted at kind"},
        {with(bare, "at", 1.0), "typeMismatch at at"},
        {with(bare, "to", "w1"), "typeMismatch at to"},
        {with(bare, "fee", without(fee, "amount")), "keyNotFound at fee.amount"},
        {with(bare, "objectIds", QJsonArray{1}), "typeMismatch at objectIds.Index 0"},
    };
    for (const auto& [json, failure] : failures) {
        SCOPED_TRACE(failure);
        EXPECT_EQ(failureOf<FinanceOperationDraft>(json), failure);
    }
}

TEST(FinanceRequestBodies, CreateAndReplaceWrapTheDraft)
{
    // An absent identifier or source key leaves no key in a create body, unlike the draft's own
    // absent values, which are written as null. A false review flag is still sent.
    const QJsonObject created =
        FinanceOperationCreate{fullDraft(), std::nullopt, std::nullopt, FinanceSource::manual, false}.toJson().toObject();
    EXPECT_TRUE(created.contains("itemId") && created.contains("itemOccurrence"));
    EXPECT_FALSE(created.contains("id") || created.contains("sourceKey"));
    EXPECT_EQ(created.value("needsReview"), QJsonValue(false));
    // A replace body drops itemId and itemOccurrence although the full draft has both, and adds
    // the version the caller expects to replace.
    const QJsonObject replaced = FinanceOperationReplace{fullDraft(), 3}.toJson().toObject();
    EXPECT_FALSE(replaced.contains("itemId") || replaced.contains("itemOccurrence"));
    EXPECT_EQ(replaced.value("expectedVersion"), QJsonValue(3));
    EXPECT_TRUE(replaced.value("rate").isString());

    // Every key the draft and its bodies write is a word of the one key
    // vocabulary, the draft's own among its first fifteen.
    using Key = FinanceOperationDraft::Key;
    // Depends on the declaration order of Key: the draft's keys must come before id. An unknown
    // key falls back to expectedVersion, which fails the comparison as long as that case is
    // declared after id.
    for (const QString& key : fullDraft().toJsonObject().keys())
        EXPECT_LT(int(::fromRaw<Key>(key).value_or(Key::expectedVersion)), int(Key::id)) << key.toStdString();
    for (const QJsonObject& body : {created, replaced}) {
        for (const QString& key : body.keys())
            EXPECT_TRUE(::fromRaw<Key>(key)) << key.toStdString();
    }
    // Lookup is case-sensitive, so a key differing only in its first letter is not found.
    EXPECT_EQ(::fromRaw<Key>("ItemId"), std::nullopt);
    // Fifteen draft keys plus id, sourceKey, source, needsReview and expectedVersion make 20. A
    // new key has to be counted here, and a new draft key also has to be declared before id.
    EXPECT_EQ(::allCases<Key>().size(), 20);
}

// A patch writes only what it changes: unchanged leaves no key, clear a
// null, set the value.
TEST(FinanceRequestBodies, PatchesWriteOnlyWhatTheyChange)
{
    // Fields that can be cleared use Patch, where a default {} means unchanged; the others use an
    // optional, where nullopt means unchanged. In the second row the name and cards are nullopt
    // and vanish, the empty asset list is written as [], and the cleared shareId and autoSource
    // become null. An empty list and false are therefore changes, not absences.
    const QList<std::pair<QJsonValue, const char*>> cases{
        {FinanceAccountPatch(7).toJson(), R"({"expectedVersion":7})"},
        {FinanceAccountPatch(7, std::nullopt, Patch<QString>::set("bank"), QList<FinanceAccountPatch::Asset>{},
                             false, Patch<QString>::clear(), std::nullopt, Patch<FinanceAutoSource>::clear())
             .toJson(),
         R"({"expectedVersion":7,"institutionId":"bank","assets":[],"archived":false,"shareId":null,"autoSource":null})"},
        {FinanceAccountPatch(1, "Cash", {}, std::nullopt, std::nullopt, {}, QList<QString>{"4242"},
                             Patch<FinanceAutoSource>::set(FinanceAutoSource::bankPush))
             .toJson(),
         R"({"expectedVersion":1,"name":"Cash","cards":["4242"],"autoSource":"bank_push"})"},
        {FinanceBudgetPatch(4).toJson(), R"({"expectedVersion":4})"},
        {FinanceBudgetPatch(4, Patch<QString>::set("Food"), FinanceBudgetPeriod::month, std::nullopt,
                            FinanceBudgetScope::object, Patch<QString>::clear(), Patch<QString>::set("o1"), true,
                            Patch<qint64>::clear(), false)
             .toJson(),
         R"({"expectedVersion":4,"name":"Food","period":"month","scope":"object","categoryId":null,"objectId":"o1",
             "economy":true,"warnAt":null,"archived":false})"},
    };
    for (const auto& [written, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(text(written), text(objectOf(expected)));
    }
}

TEST(FinanceOperationsQuery, ParametersHoldOnlyWhatIsSet)
{
    FinanceOperationsQuery query;
    // The limit is held to the range 1 to 200 when the parameters are built: 0 and -5 are sent as
    // 1, 30 passes unchanged and 500 becomes 200. The limit is sent even when nothing else is set.
    for (const auto& [limit, sent] : QList<std::pair<qint64, QString>>{{0, "1"}, {-5, "1"}, {30, "30"}, {500, "200"}}) {
        query.limit = limit;
        EXPECT_EQ(query.parameters(), (QMap<QString, QString>{{"limit", sent}}));
    }
    query.status = FinanceOperationStatus::actual;
    query.needsReview = true;
    // An empty account identifier still counts as set and is sent as an empty value; only an unset
    // one is left out.
    query.accountId = "";
    // 03:00 at three hours ahead of UTC is midnight UTC, so the instant is converted before it is
    // written. The limit of 200 expected below comes from the last pass of the loop, which left
    // 500 in the query.
    query.to = QDateTime(QDate(2026, 2, 1), QTime(3, 0), QTimeZone(3 * 3600));
    EXPECT_EQ(query.parameters(), (QMap<QString, QString>{{"limit", "200"}, {"status", "actual"},
                                                          {"needsReview", "true"}, {"accountId", ""},
                                                          {"to", "2026-02-01T00:00:00.000Z"}}));
}

// Service records written and read back, with the edge values a money
// record can carry and the keys whose absence and null read alike.
TEST(FinanceSchemas, RecordsWriteBackWhatTheyRead)
{
    // The values are picked to expose lossy conversions. The version is 2^53 + 1, the first
    // positive whole number a double cannot hold, so a record keeping it as a double would round
    // it. The balance "150.00" must keep its zeros, and the empty cards list must stay a list.
    const QByteArray account = R"({"id":"a1","name":"Wallet","kind":"crypto","assets":[{"code":"USDT@TRC20",
        "opening":"1000000000000000000"}],"balances":[{"code":"KZT","amount":"-170141183460469231731687303715884105728"},
        {"code":"USD","amount":"150.00"}],"archived":true,"cards":[],"autoSource":"bank_push","version":9007199254740993,
        "updatedAt":"2026-03-01T10:00:00.000Z"})";
    const QByteArray overview = R"({"profile":{"baseAsset":"KZT","monthStart":1},"accounts":[)" + account
        + R"(],"categories":[{"id":"c1","name":"Import","kind":"expense","origin":"import","archived":false,
        "version":1,"updatedAt":"2026-03-01T10:00:00.000Z"}],"objects":[],"institutions":[{"id":"k","name":"Kaspi",
        "kind":"bank","color":"#f00"}]})";
    const QByteArray page = QByteArray(R"({"items":[)") + f::operation + R"(],"nextCursor":"n"})";
    // Each lambda captures nothing and so converts to a plain function pointer, which lets records
    // of unrelated types share one list. Each reads its own type and writes it back.
    const QList<std::pair<QByteArray, QByteArray (*)(const QJsonValue&)>> samples{
        {overview, [](const QJsonValue& v) { return JsonWriter::serialize(FinanceOverview::fromJson(v).toJson()); }},
        {page, [](const QJsonValue& v) { return JsonWriter::serialize(FinanceOperationPage::fromJson(v).toJson()); }},
        {f::route, [](const QJsonValue& v) { return JsonWriter::serialize(FinanceRoute::fromJson(v).toJson()); }},
        {f::preview, [](const QJsonValue& v) { return JsonWriter::serialize(FinanceImportPreview::fromJson(v).toJson()); }},
        {f::debt, [](const QJsonValue& v) { return JsonWriter::serialize(FinanceDebt::fromJson(v).toJson()); }},
        {f::rates, [](const QJsonValue& v) { return JsonWriter::serialize(FinanceRates::fromJson(v).toJson()); }},
        {R"({"items":[]})", [](const QJsonValue& v) { return JsonWriter::serialize(FinanceShareList::fromJson(v).toJson()); }},
    };
    for (const auto& [json, written] : samples) {
        SCOPED_TRACE(json.toStdString());
        // The sample is parsed and serialized too, so line breaks and key order in the literals
        // cannot cause a difference; a dropped, added or changed value does.
        EXPECT_EQ(written(JsonReader::parse(json)), JsonWriter::serialize(JsonReader::parse(json)));
    }
    // Null and missing optionals read alike and are written back as nothing.
    const QJsonObject withNulls = with(with(objectOf(account), "cards", QJsonValue::Null), "institutionId", QJsonValue::Null);
    EXPECT_EQ(text(reencoded<FinanceAccount>(withNulls)), text(without(objectOf(account), "cards")));
}

// One bad value fails the record and everything around it.
TEST(FinanceSchemas, StrictValuesFailTheWholeAnswer)
{
    const QJsonObject operation = objectOf(f::operation);
    // Wraps one operation as the sole item of a page, so each failure can be checked alone and
    // again inside a list.
    const auto page = [](const QJsonObject& element) { return QJsonObject{{"items", QJsonArray{element}}}; };
    struct Failure {
        QJsonObject element;
        const char* kind;
        const char* path;
    };
    // Near misses matter here. The C++ enumerator name bankPush is not accepted as a source, 3.5
    // is a number but not a whole version, and a null flag is reported differently from a missing
    // one. A missing tags list is an error, whereas a draft reads without its objectIds.
    const QList<Failure> failures{
        {with(operation, "source", "bankPush"), "dataCorrupted", "source"},
        {with(operation, "kind", "refund"), "dataCorrupted", "kind"},
        {with(operation, "version", 3.5), "dataCorrupted", "version"},
        {without(operation, "tags"), "keyNotFound", "tags"},
        {with(operation, "needsReview", QJsonValue::Null), "valueNotFound", "needsReview"},
        // A JSON number is never an amount.
        {with(operation, "from", objectOf(R"({"accountId":"a1","asset":"KZT","amount":1500})")), "typeMismatch",
         "from.amount"},
        {with(operation, "fee", objectOf(R"({"accountId":"a1","asset":"KZT"})")), "keyNotFound", "fee.amount"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.path);
        EXPECT_EQ(failureOf<FinanceOperation>(failure.element), std::string(failure.kind) + " at " + failure.path);
        // Inside a page the kind of failure stays the same and the path gains a prefix: "version"
        // becomes "items.Index 0.version". One bad item fails the page instead of being skipped.
        EXPECT_EQ(failureOf<FinanceOperationPage>(page(failure.element)),
                  std::string(failure.kind) + " at items.Index 0." + failure.path);
    }
    EXPECT_EQ(failureOf<FinanceOverview>(without(objectOf(f::overview), "institutions")), "keyNotFound at institutions");
    EXPECT_EQ(failureOf<FinanceOperationPage>(QJsonObject{}), "keyNotFound at items");
    EXPECT_EQ(failureOf<ResolveFinanceDuplicateBody>(QJsonObject{}), "keyNotFound at samePayment");
}

// The bodies that can set but never clear write only their present fields;
// an empty list is a value and is sent.
TEST(FinanceSchemas, BodiesWriteOnlyPresentFields)
{
    // Here false counts as present, so a review flag can be switched off without touching any
    // other field.
    UpdateFinanceOperationBody review;
    review.expectedVersion = 7;
    review.needsReview = false;
    UpdateFinanceOperationBody emptyObjects;
    emptyObjects.expectedVersion = 7;
    emptyObjects.objectIds = QList<QString>{};
    // A profile update with nothing set is written as an empty object, not as an error or a set of
    // nulls.
    UpdateFinanceProfileBody nothing;
    CreateFinanceCategoryBody topLevel{std::nullopt, std::nullopt, "Cafe", CreateFinanceCategoryBody::KindPayload::expense};
    const QList<std::pair<QJsonValue, const char*>> cases{
        {review.toJson(), R"({"expectedVersion":7,"needsReview":false})"},
        {emptyObjects.toJson(), R"({"expectedVersion":7,"objectIds":[]})"},
        {nothing.toJson(), "{}"},
        {topLevel.toJson(), R"({"name":"Cafe","kind":"expense"})"},
        {ResolveFinanceDuplicateBody{false}.toJson(), R"({"samePayment":false})"},
    };
    for (const auto& [written, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(text(written), text(objectOf(expected)));
    }
    // A complete body from which the next check removes only the tags, so the reported key can
    // have no other cause.
    const QJsonObject create = objectOf(R"({"source":"manual","needsReview":false,"kind":"expense",
        "status":"actual","at":"2026-03-01T10:00:00.000Z","from":{"accountId":"a","asset":"KZT","amount":"1"},
        "objectIds":[],"tags":[]})");
    EXPECT_EQ(failureOf<CreateFinanceOperationBody>(without(create, "tags")), "keyNotFound at tags");
    EXPECT_EQ(failureOf<CreateFinanceObjectBody>(objectOf(R"({"name":"x","kind":"boat"})")), "dataCorrupted at kind");
    // Raw values are matched by exact case, so "Expense" is refused where "expense" is read.
    EXPECT_EQ(failureOf<CreateFinanceCategoryBody>(objectOf(R"({"name":"x","kind":"Expense"})")), "dataCorrupted at kind");
}

TEST(FinanceSchemas, RatesTableAndExportNames)
{
    const FinanceRates rates = FinanceRates::fromJson(objectOf(f::rates));
    // The table maps each asset code to its rate text and leaves out the other details of the
    // rate. An answer with no rates gives an empty table.
    EXPECT_EQ(financeRatesTable(rates), (QMap<QString, QString>{{"USD", "512.5"}, {"USDT@TRC20", "511.9"}}));
    EXPECT_TRUE(financeRatesTable(FinanceRates::fromJson(objectOf(R"({"base":"KZT","rates":{}})"))).isEmpty());
    // The source is required even though the table does not use it, and the path includes the
    // asset code as a key.
    EXPECT_EQ(failureOf<FinanceRates>(objectOf(R"({"base":"KZT","rates":{"USD":{"rate":"1"}}})")),
              "keyNotFound at rates.USD.source");

    // The day in UTC, whatever the zone the instant is given in.
    const QDateTime lateEvening(QDate(2026, 12, 16), QTime(23, 30), Qt::UTC);
    // 23:30 UTC on 16 December is 04:30 on the 17th at five hours ahead. Taking the day from the
    // local value would put the 17th in the name.
    const QDateTime nextMorningInAlmaty = lateEvening.toTimeZone(QTimeZone(5 * 3600));
    EXPECT_EQ(financeExportFileName(FinanceExportFormat::monefy, nextMorningInAlmaty),
              "zazor-finance-monefy-2026-12-16.csv");
    // The csv and monefy formats share the .csv extension, so only the extra word in the monefy
    // name keeps two exports of the same day apart.
    EXPECT_EQ(financeExportFileName(FinanceExportFormat::csv, lateEvening), "zazor-finance-2026-12-16.csv");
    EXPECT_EQ(financeExportFileName(FinanceExportFormat::json, lateEvening), "zazor-finance-2026-12-16.json");
    // The order of the cases is checked along with their number, so reordering the enum fails here
    // too.
    EXPECT_EQ(allCases<FinanceExportFormat>(),
              (QList<FinanceExportFormat>{FinanceExportFormat::csv, FinanceExportFormat::monefy, FinanceExportFormat::json}));
}

}  // namespace finance_records_test
