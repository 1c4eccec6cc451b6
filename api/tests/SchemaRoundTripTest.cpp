/*
 * Reads schema records from JSON and writes them back, to show that fromJson and toJson lose
 * nothing between them. Each sample pairs a text with a pointer to one instance of the roundTrip
 * template, so records of unrelated types fit in one table and one loop. The loop asks for two
 * things: the written JSON equals the input, and decoding it again gives an equal record. A second
 * test fills an Item by hand to cover what the samples leave out, namely a date with an offset and
 * members that were never set.
 */
#include "api/client/Json.h"
#include "api/schema/Schemas/AiChatEvent.h"
#include "api/schema/Schemas/AiPrefs.h"
#include "api/schema/Schemas/AnalyticsBatch.h"
#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/EnergyEntryPage.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/Item.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace schema_round_trip_test {

using Components::Schemas::AiChatEvent;
using Components::Schemas::AiPrefs;
using Components::Schemas::AnalyticsBatch;
using Components::Schemas::Booking;
using Components::Schemas::EnergyEntryPage;
using Components::Schemas::FinanceImportPreview;
using Components::Schemas::Goal;
using Components::Schemas::Item;
using Components::Schemas::ItemType;
using Components::Schemas::TalkMessage;
using Components::Schemas::WorldConfig;

// A plain function pointer is enough here, since the record type is fixed by the template argument
// and nothing is captured. It hands back both results, so the expectations stay in the test, under
// the trace that names the record.
struct Sample {
    const char* record;
    // Decodes the JSON, encodes the record, and tells whether decoding that
    // output gives an equal record.
    std::pair<QJsonValue, bool> (*roundTrip)(const QJsonValue&);
    // The comparison is made on JSON values, so spacing and the order of members are free. An
    // optional spelled out as null, or a date without milliseconds, would be written differently
    // from how it was read and fail the sample. A null inside a free-form value is kept, as in the
    // `tags` of the AnalyticsBatch sample.
    const char* json;  // written as the encoder writes it: no nulls, dates with milliseconds and Z
};

// The two results catch different losses. A member that fromJson ignores is missing from both
// records, so they still compare equal and only the written JSON gives it away. A member that
// toJson writes in a form fromJson reads differently shows in the second result as well.
template <class T> std::pair<QJsonValue, bool> roundTrip(const QJsonValue& json)
{
    const T record = T::fromJson(json);
    const QJsonValue written = record.toJson();
    return {written, T::fromJson(written) == record};
}

// One realistic record of each group, each with nested records, lists,
// optionals absent and present, words, and where the group has them, maps,
// choices, free-form values and renamed members.
const Sample kSamples[] = {
    {"WorldConfig", &roundTrip<WorldConfig>,
     R"({"pixel":true,"catalog":[{"kind":"house","id":"h1","price":40}],"disabled":[{"kind":"decor","id":"d2"}],)"
     R"("aging":{"wilt":1,"dust":2,"weeds":3,"webs":4},"owned":[]})"},
    {"AiPrefs", &roundTrip<AiPrefs>,
     R"({"single":false,"all":{"kind":"device"},"features":{"chat":{"kind":"remote","provider":"openai","model":"m"},)"
     R"("draw":{"kind":"device"}},"consents":{"openai":"2024-05-01"}})"},
    {"EnergyEntryPage", &roundTrip<EnergyEntryPage>,
     R"({"items":[{"id":"e1","kind":"deposit","from":{"kind":"user","id":"u1"},"to":{"kind":"circle","id":"c1"},)"
     R"("amount":5,"actorId":"u1","createdAt":"2024-05-01T12:34:56.789Z"}],"nextCursor":"n2"})"},
    {"Item", &roundTrip<Item>,
     R"({"id":"i1","spaceId":"s1","type":"event","title":"Dentist","status":"open",)"
     R"("assignees":[{"kind":"person","id":"p1"}],"delegation":{"by":"u2","remind":true,"tellMe":false},)"
     R"("attachments":[{"id":"a1","name":"scan.pdf","mime":"application/pdf","kind":"file","size":1024,)"
     R"("addedBy":"u1","addedAt":"2024-05-01T08:00:00.000Z"}],"startAt":"2024-05-02T09:00:00.000Z",)"
     R"("dueAt":"2024-05-02T10:00:00.000Z","scene":{"decay":"dust"},"spot":{"x":0.25,"y":-1.5},)"
     R"("place":{"area":"house","room":"kitchen"},"steps":[{"id":"st1","title":"Call","done":false}],)"
     R"("recurrence":{"freq":"weekly","interval":1,"byWeekday":[1,3],"restartEvery":{"freq":"monthly","interval":2}},)"
     R"("schedule":{"slots":[{"start":"09:00","end":"10:00"}],"byWeekday":{"6":[]},"timeZone":"Asia/Almaty"},)"
     R"("createdBy":"u1","createdAt":"2024-05-01T08:00:00.000Z","updatedAt":"2024-05-01T08:30:00.000Z","version":7})"},
    {"Booking", &roundTrip<Booking>,
     R"({"id":"b1","itemId":"i1","title":"Call","start":"2024-05-02T09:00:00.000Z","end":"2024-05-02T09:30:00.000Z",)"
     R"("status":"cancelled","cancelReason":"cant_make_it","cancelledBy":"guest","host":{"userId":"h"},)"
     R"("person":{"userId":"g","name":"Guest","avatar":{"v":1.5,"style":"animal","age":"adult","animal":"fox",)"
     R"("accessory":"cap","skin":"#fff","top":"#000"}},"meeting":{"mode":"google_meet","status":"ready"},)"
     R"("createdAt":"2024-05-01T08:00:00.000Z"})"},
    {"AnalyticsBatch", &roundTrip<AnalyticsBatch>,
     R"({"anonId":"a1","platform":"macos","accessMode":"guest","appChannel":"google_play","locale":"kk",)"
     R"("events":[{"event":"open","properties":{"count":3,"ratio":0.5,"tags":["a",null],"nested":{"k":true}},)"
     R"("timestamp":"2024-05-01T08:00:00.123Z"}]})"},
    {"AiChatEvent", &roundTrip<AiChatEvent>,
     R"({"type":"done","chat":{"id":"c1","title":"Plans","origin":"voice","lastAt":"2024-05-01T08:00:00.000Z",)"
     R"("createdAt":"2024-05-01T07:00:00.000Z"},"messages":[{"id":"m1","chatId":"c1","role":"assistant","text":"Done",)"
     R"("createdAt":"2024-05-01T08:00:00.000Z","steps":[{"kind":"tasks","text":"2 tasks"}],)"
     R"("result":{"drafts":[{"title":"Buy milk","source":"rules","money":{"kind":"expense","status":"planned","asset":"KZT",)"
     R"("budget":{"name":"Food","asset":"KZT","left":"1000","perDay":"100"}}}],"by":"model","fellBack":false,)"
     R"("limited":false,"moderation":"consent_required"}}]})"},
    {"TalkMessage", &roundTrip<TalkMessage>,
     R"({"id":"m1","threadId":"t1","seq":42,"authorId":"u1","authorName":"Ann","text":"hi",)"
     R"("reactions":[{"userId":"u2","emoji":"\u2764\ufe0f"}],"voice":{"file":{"id":"f1","name":"v.ogg","mime":"audio/ogg",)"
     R"("kind":"audio","size":100},"seconds":3,"waveform":[0,5,9]},"proposal":"pending",)"
     R"("system":{"type":"call","callId":"c1","video":true,"endReason":"missed"},"createdAt":"2024-05-01T08:00:00.000Z"})"},
    {"FinanceImportPreview", &roundTrip<FinanceImportPreview>,
     R"({"import":{"id":"imp","source":"monefy","fileName":"a.csv","status":"draft","rows":2,"processed":0,"created":0,)"
     R"("skipped":0,"review":0,"errors":0,"createdAt":"2024-05-01T08:00:00.000Z","version":1},)"
     R"("format":{"delimiter":"\t","decimal":",","dateOrder":"dmy"},"assets":[{"asset":"KZT","rows":2,"expense":"1,5","income":"0"}],)"
     R"("accounts":[],"categories":[{"key":"k","name":"Fuel","kind":"expense","rows":1,"totals":[{"asset":"KZT","amount":"1,5"}],)"
     R"("suggestion":{"key":"k","action":"category","review":true},"reason":"brand"}],"hints":[{"key":"fuel","rows":1}],)"
     R"("duplicates":0,"problems":[{"line":3,"reason":"date"}]})"},
    {"Goal", &roundTrip<Goal>,
     R"({"id":"g1","spaceId":"s1","ownerId":"u1","hideTitle":false,"status":"reached","reachedAt":"2024-05-01T08:00:00.000Z",)"
     R"("createdAt":"2024-04-01T08:00:00.000Z","viewer":"helper","steps":[{"itemId":"i1","title":"Save","spaceId":"s1",)"
     R"("assignees":[],"done":true,"createdBy":"u1"}],"money":{"target":{"amount":"100.50","asset":"USD"},"missing":[],"complete":true}})"},
};

// Several samples hold values that an encoder could easily drop as empty: the list `owned` of the
// WorldConfig, weekday "6" of the Item's schedule, which maps to an empty list, and the
// `assignees` of the Goal's step. All of them must come back, so leaving out empty lists to
// shorten the output would fail here.
TEST(SchemaRoundTrip, EncodingWritesBackWhatWasRead)
{
    for (const Sample& sample : kSamples) {
        // All samples run through the same expectations, so without this name a failure would not
        // tell which record it belongs to.
        SCOPED_TRACE(sample.record);
        const QJsonValue input = JsonReader::parse(QByteArray(sample.json));
        const auto [written, equal] = sample.roundTrip(input);
        // On failure the written JSON is printed in full, to be held against the sample. The call
        // to constData() is there because a QByteArray can't be streamed into a gtest message.
        EXPECT_EQ(written, input) << JsonWriter::serialize(written).constData();
        // Once the JSON matches, both records were decoded from the same value, so a failure of
        // this line alone points to the record's operator== and not to its encoder.
        EXPECT_TRUE(equal);
    }
}

TEST(SchemaRoundTrip, EncodingLeavesOutAbsentValuesAndWritesDatesInUtc)
{
    Item item;
    item.id = QStringLiteral("i1");
    item._type = ItemType::note;
    // 17:34:56.789 at an offset of 5 * 3600 seconds, or five hours, is 12:34:56.789 in UTC. That
    // is the text expected below: the milliseconds survive, the offset does not.
    item.dueAt = QDateTime(QDate(2024, 5, 1), QTime(17, 34, 56, 789), QTimeZone(5 * 3600));
    const QJsonObject written = item.toJson().toObject();
    // The member is called `_type` in C++ and "type" in JSON. Both lines are needed, since an
    // encoder that wrote the two names would pass the first one.
    EXPECT_EQ(written.value("type"), QJsonValue("note"));
    EXPECT_FALSE(written.contains("_type"));
    EXPECT_EQ(written.value("dueAt"), QJsonValue("2024-05-01T12:34:56.789Z"));
    // Members that were never set leave no key behind, neither a null nor, for `assignees`, an
    // empty list.
    EXPECT_FALSE(written.contains("startAt"));
    EXPECT_FALSE(written.contains("assignees"));
    EXPECT_FALSE(written.contains("notes"));
    // `version` was not set either, yet it is written with its default of 0, which sets it apart
    // from the optionals above.
    EXPECT_EQ(written.value("version"), QJsonValue(0));
}

}  // namespace schema_round_trip_test
