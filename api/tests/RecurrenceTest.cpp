#include "api/ai/RecurrencePatch.h"
#include "api/ai/RecurrenceRule.h"
#include "api/records/Recurrence.h"
#include "api/records/RecurrenceBase.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

TEST(RecurrenceJson, IntervalDefaultsToOneAndFreqIsAClosedSet)
{
    const Recurrence weekly{Recurrence::Freq::weekly, 1};
    EXPECT_EQ(Recurrence::fromJson(objectOf(R"({"freq":"weekly"})")), weekly);
    EXPECT_EQ(Recurrence::fromJson(objectOf(R"({"freq":"weekly","interval":null,"rrule":"x"})")), weekly);
    EXPECT_EQ(text(weekly.toJson()), R"({"freq":"weekly","interval":1})");
    EXPECT_EQ(Recurrence::Period::fromJson(objectOf(R"({"freq":"daily"})")),
              (Recurrence::Period{Recurrence::Freq::daily, 1}));

    const struct {
        const char* json;
        std::string failure;
    } cases[] = {
        {R"({"interval":2})", "keyNotFound at freq"},
        {R"({"freq":"WEEKLY"})", "dataCorrupted at freq"},
        {R"({"freq":"hourly"})", "dataCorrupted at freq"},
        {R"({"freq":"daily","byWeekday":["1"]})", "typeMismatch at byWeekday.Index 0"},
        {R"({"freq":"daily","restartEvery":{"interval":2}})", "keyNotFound at restartEvery.freq"},
        {R"({"freq":"daily","until":"2024-05-01"})", "dataCorrupted at until"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf<Recurrence>(objectOf(c.json)), c.failure) << c.json;

    EXPECT_EQ(allCases<Recurrence::Freq>(), (QList<Recurrence::Freq>{Recurrence::Freq::daily, Recurrence::Freq::weekly,
                                                                      Recurrence::Freq::monthly,
                                                                      Recurrence::Freq::yearly}));
}

TEST(RecurrenceJson, EveryReaderOfARuleRefusesValuesOutOfRange)
{
    const struct {
        const char* fields;
        std::string failure;
    } cases[] = {
        {R"("interval":0)", "dataCorrupted at interval"},
        {R"("interval":-3)", "dataCorrupted at interval"},
        {R"("interval":1001)", "dataCorrupted at interval"},
        {R"("interval":4611686018427387904)", "dataCorrupted at interval"},
        {R"("count":0)", "dataCorrupted at count"},
        {R"("count":-1)", "dataCorrupted at count"},
        {R"("byWeekday":[1,0])", "dataCorrupted at byWeekday"},
        {R"("byWeekday":[8])", "dataCorrupted at byWeekday"},
        {R"("restartEvery":{"freq":"weekly","interval":0})", "dataCorrupted at restartEvery.interval"},
        {R"("interval":1000,"count":1,"byWeekday":[1,7],"restartEvery":{"freq":"daily","interval":1000})", "decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const QJsonObject rule = objectOf((QByteArray(R"({"freq":"daily",)") + c.fields + "}").constData());
        EXPECT_EQ(failureOf<Recurrence>(rule), c.failure);
        EXPECT_EQ(failureOf<RecurrenceRule>(rule), c.failure);
        EXPECT_EQ(failureOf<RecurrencePatch>(rule), c.failure);
    }
}

TEST(RecurrenceRules, ForgivesMissOnlyForTheExactSkipWord)
{
    Recurrence rule{Recurrence::Freq::daily, 1};
    EXPECT_FALSE(rule.forgivesMiss());
    for (const char* word : {"overdue", "Skip", "skip "}) {
        rule.missed = QString::fromLatin1(word);
        EXPECT_FALSE(rule.forgivesMiss()) << word;
    }
    rule.missed = Recurrence::missedSkip;
    EXPECT_TRUE(rule.forgivesMiss());
}

TEST(RecurrenceRules, WithExtrasCarriesEachSettingTheOtherRuleHas)
{
    const Recurrence picked{Recurrence::Freq::weekly, 2, QList<qint64>{1, 3}, dateAt("2024-06-01T00:00:00Z"),
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Europe/Moscow")};
    EXPECT_EQ(picked.withExtras(std::nullopt), picked);

    const Recurrence earlier{Recurrence::Freq::monthly, 5, QList<qint64>{7}, std::nullopt, 3,
                             Recurrence::Period{Recurrence::Freq::daily, 10}, dateAt("2024-01-01T00:00:00Z"),
                             Recurrence::missedSkip, std::nullopt};
    const Recurrence result = picked.withExtras(earlier);
    EXPECT_EQ(result.freq, picked.freq);
    EXPECT_EQ(result.interval, picked.interval);
    EXPECT_EQ(result.byWeekday, picked.byWeekday);
    EXPECT_EQ(result.until, picked.until);
    EXPECT_EQ(result.tz, picked.tz);
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(result.restartEvery, earlier.restartEvery);
    EXPECT_EQ(result.start, earlier.start);
    EXPECT_EQ(result.missed, Recurrence::missedSkip);
}

TEST(RecurrenceBaseJson, StartWrittenOnlyWhenPresent)
{
    const RecurrenceBase base{dateAt("2024-03-01T10:00:00.500Z"), std::nullopt};
    EXPECT_EQ(text(base.toJson()), R"({"dueAt":"2024-03-01T10:00:00.500Z"})");
    EXPECT_EQ(RecurrenceBase::fromJson(base.toJson()), base);
    EXPECT_EQ(failureOf<RecurrenceBase>(objectOf(R"({"startAt":"2024-03-01T10:00:00Z"})")), "keyNotFound at dueAt");
}
