/*
 * Reads the answer that turns text into task drafts, and checks its round trip, its optional keys
 * and its error paths. A full draft literal serves both as the expected output and as the base
 * from which the faulty cases are cut, each by replacing one nested value. resultWith supplies the
 * surrounding answer, so a test has to describe only the drafts. One bad value anywhere inside a
 * draft makes the whole answer fail; no shortened list is returned.
 */
#include "api/records/AiDraftsResult.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace ai_drafts_result_test {

// This must stay exactly as toJson writes it: sorted keys, no spaces, and dates with three digits
// of milliseconds. A date written without ".000" would still name the same instant but would no
// longer match the output text.
const char* const fullDraft =
    R"({"assignees":[{"id":"u2","kind":"user","me":false,"name":"Данияр"}],"due":"2024-05-03T18:00:00.000Z",)"
    R"("forFund":true,"important":true,"notes":"взять чек",)"
    R"("place":{"candidateIds":["s1","s2"],"heard":"дача"},)"
    R"("recurrence":{"byWeekday":[1,3],"count":8,"freq":"weekly","missed":"skip",)"
    R"("restartEvery":{"freq":"monthly","interval":1},"start":"2024-05-01T00:00:00.000Z","tz":"Asia/Almaty",)"
    R"("until":"2024-12-31T00:00:00.000Z"},"remindAt":"2024-05-03T17:00:00.000Z",)"
    R"("schedule":{"byWeekday":{"1":[{"end":"10:00","start":"09:00"}]},"slots":[],"timeZone":"Asia/Almaty"},)"
    R"("source":"полить огород в понедельник и среду","startAt":"2024-05-03T16:00:00.000Z",)"
    R"("steps":["шланг","лейка"],"title":"Полить огород","unsure":true,"whoMissing":["Айдос"]})";

// Holds the four required keys only, so model and moderation are absent from answers built here.
QJsonObject resultWith(const QJsonArray& drafts)
{
    return QJsonObject{{"by", "model"}, {"drafts", drafts}, {"fellBack", false}, {"limited", false}};
}

TEST(AiDraftsResultJson, AFullDraftRoundTrips)
{
    const AiDraftsResult result = AiDraftsResult::fromJson(resultWith({objectOf(fullDraft)}));
    ASSERT_EQ(result.drafts.size(), 1);
    const AiDraftsResult::Draft& draft = result.drafts.first();
    ASSERT_TRUE(draft.recurrence);
    // The repeat itself has no interval, and reading does not fill in 1 for it, although
    // restartEvery just below does carry one.
    EXPECT_EQ(draft.recurrence->interval, std::nullopt);
    // restartEvery is read into the enum-based Period, so its freq is limited to known words,
    // while the freq of the repeat around it is kept as text.
    EXPECT_EQ(draft.recurrence->restartEvery, (Recurrence::Period{Recurrence::Freq::monthly, 1}));
    ASSERT_TRUE(draft.assignees);
    EXPECT_EQ(draft.assignees->first().kind, Components::Schemas::AiAssignee::KindPayload::user);
    ASSERT_TRUE(draft.place);
    EXPECT_EQ(draft.place->heard, QStringLiteral("дача"));
    EXPECT_EQ(text(draft.toJson()), fullDraft);
    EXPECT_EQ(AiDraftsResult::fromJson(result.toJson()), result);
}

TEST(AiDraftsResultJson, BareResultAndDraftWriteOnlyTheirRequiredKeys)
{
    const char* const bare = R"({"by":"rules","drafts":[],"fellBack":false,"limited":false})";
    const AiDraftsResult result = AiDraftsResult::fromJson(objectOf(bare));
    EXPECT_EQ(result.model, std::nullopt);
    EXPECT_EQ(result.moderation, std::nullopt);
    EXPECT_EQ(text(result.toJson()), bare);

    const char* const bareDraft = R"({"source":"купить хлеб","title":"Купить хлеб"})";
    EXPECT_EQ(text(AiDraftsResult::Draft::fromJson(objectOf(bareDraft)).toJson()), bareDraft);

    // Null clears important to nullopt, but an empty whoMissing remains a list and is written back
    // as an empty array.
    const AiDraftsResult::Draft nulls =
        AiDraftsResult::Draft::fromJson(with(with(objectOf(bareDraft), "important", QJsonValue::Null), "whoMissing", QJsonArray()));
    EXPECT_EQ(nulls.important, std::nullopt);
    EXPECT_EQ(nulls.whoMissing, QList<QString>());
    EXPECT_EQ(nulls.toJson().toObject().value("whoMissing"), QJsonArray());

    const AiDraftsResult blocked =
        AiDraftsResult::fromJson(objectOf(R"({"by":"rules","drafts":[],"fellBack":false,"limited":false,"moderation":"blocked"})"));
    EXPECT_EQ(blocked.moderation, QStringLiteral("blocked"));
}

TEST(AiDraftsResultJson, OneFaultyDraftFailsTheWholeAnswer)
{
    const QJsonObject draft = objectOf(fullDraft);
    const QJsonObject repeat = draft.value("recurrence").toObject();
    const QJsonObject place = draft.value("place").toObject();
    // Each case pairs a changed answer with the exact failure expected, so both the kind of error
    // and its path are fixed.
    const struct {
        QJsonObject json;
        std::string failure;
    } cases[] = {
        {with(resultWith({draft}), "fellBack", QJsonValue::Undefined), "keyNotFound at fellBack"},
        {with(resultWith({draft}), "by", QJsonValue::Null), "valueNotFound at by"},
        {resultWith({draft, with(draft, "source", QJsonValue::Undefined)}), "keyNotFound at drafts.Index 1.source"},
        {resultWith({with(draft, "due", "завтра")}), "dataCorrupted at drafts.Index 0.due"},
        {resultWith({with(draft, "recurrence", with(repeat, "freq", QJsonValue::Undefined))}),
         "keyNotFound at drafts.Index 0.recurrence.freq"},
        {resultWith({with(draft, "recurrence", with(repeat, "restartEvery", objectOf(R"({"freq":"hourly"})")))}),
         "dataCorrupted at drafts.Index 0.recurrence.restartEvery.freq"},
        {resultWith({with(draft, "place", with(place, "heard", QJsonValue::Undefined))}), "keyNotFound at drafts.Index 0.place.heard"},
        {resultWith({with(draft, "assignees", QJsonArray{objectOf(R"({"kind":"pet","id":"p","name":"n"})")})}),
         "dataCorrupted at drafts.Index 0.assignees.Index 0.kind"},
        {resultWith({with(draft, "schedule", objectOf(R"({"slots":[]})"))}), "keyNotFound at drafts.Index 0.schedule.timeZone"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf<AiDraftsResult>(c.json), c.failure) << text(c.json);
}

// An unknown freq or missed word passes through unchanged here. A missing freq is still an error,
// as the case table above shows.
TEST(AiDraftsResultJson, RepeatKeepsWordsARecurrenceWouldRefuse)
{
    const AiDraftsResult::Draft::Repeat hourly =
        AiDraftsResult::Draft::Repeat::fromJson(objectOf(R"({"freq":"hourly","missed":"later"})"));
    EXPECT_EQ(hourly.freq, QStringLiteral("hourly"));
    EXPECT_EQ(hourly.interval, std::nullopt);
    EXPECT_EQ(text(hourly.toJson()), R"({"freq":"hourly","missed":"later"})");
}

// Equality compares the drafts position by position, so the same two drafts swapped are a
// different result. The second check rules out an operator that calls everything unequal.
TEST(AiDraftsResult, DraftOrderMatters)
{
    const QJsonObject a = objectOf(R"({"title":"a","source":"a"})");
    const QJsonObject b = objectOf(R"({"title":"b","source":"b"})");
    EXPECT_NE(AiDraftsResult::fromJson(resultWith({a, b})), AiDraftsResult::fromJson(resultWith({b, a})));
    EXPECT_EQ(AiDraftsResult::fromJson(resultWith({a, b})), AiDraftsResult::fromJson(resultWith({a, b})));
}

}  // namespace ai_drafts_result_test
