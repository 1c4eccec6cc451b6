/*
 * Checks how repeat rules are read, written and merged. Three readers, Recurrence, RecurrenceRule
 * and RecurrencePatch, get the same odd numbers and must give them back untouched, whereas
 * Recurrence refuses a bad freq, type or date. Other tests work on rules built in code: whether a
 * missed occurrence is forgiven, and which settings one rule takes over from another.
 */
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
    // A null interval counts as absent and becomes 1, and the undeclared rrule is ignored. The
    // default is then written out, so reading {"freq":"weekly"} and writing it adds a key.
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

TEST(RecurrenceJson, EveryReaderOfARuleKeepsOddValuesAsSent)
{
    // The expansion copes with any of these, so no reader refuses or mends one.
    for (const char* fields : {
             R"("interval":0)",
             R"("interval":-3)",
             R"("interval":1001)",
             R"("interval":4611686018427387904)",
             R"("interval":2,"count":0)",
             R"("interval":2,"count":-1)",
             R"("interval":1,"byWeekday":[1,0,8])",
             R"("interval":1,"restartEvery":{"freq":"weekly","interval":0})",
         }) {
        SCOPED_TRACE(fields);
        // The first fragment gives {"freq":"daily","interval":0}. Each fragment has to name
        // interval: Recurrence writes interval 1 when the key is missing, and the texts would then
        // differ.
        const QJsonObject rule = objectOf((QByteArray(R"({"freq":"daily",)") + fields + "}").constData());
        EXPECT_EQ(text(Recurrence::fromJson(rule).toJson()), text(rule));
        EXPECT_EQ(text(RecurrenceRule::fromJson(rule).toJson()), text(rule));
        EXPECT_EQ(text(RecurrencePatch::fromJson(rule).toJson()), text(rule));
    }
}

TEST(RecurrenceRules, ForgivesMissOnlyForTheExactSkipWord)
{
    Recurrence rule{Recurrence::Freq::daily, 1};
    // With missed unset there is no word to match, so the miss is not forgiven.
    EXPECT_FALSE(rule.forgivesMiss());
    // Another word, a capital letter and a trailing space all fall short of missedSkip.
    for (const char* word : {"overdue", "Skip", "skip "}) {
        rule.missed = QString::fromLatin1(word);
        EXPECT_FALSE(rule.forgivesMiss()) << word;
    }
    rule.missed = Recurrence::missedSkip;
    EXPECT_TRUE(rule.forgivesMiss());
}

TEST(RecurrenceRules, WithExtrasCarriesEachSettingTheOtherRuleHas)
{
    // Positional, in the order freq, interval, byWeekday, until, count, restartEvery, start,
    // missed, tz; reordering the fields of Recurrence would shift these values.
    const Recurrence picked{Recurrence::Freq::weekly, 2, QList<qint64>{1, 3}, dateAt("2024-06-01T00:00:00Z"),
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Europe/Moscow")};
    EXPECT_EQ(picked.withExtras(std::nullopt), picked);

    // freq, interval and byWeekday are set in both rules, and picked must win. until and tz are
    // empty here and must not wipe those of picked; count, restartEvery, start and missed are set
    // here alone and must come across.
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
    // The .500 must survive, and the empty start must leave no startAt key, not even a null.
    EXPECT_EQ(text(base.toJson()), R"({"dueAt":"2024-03-01T10:00:00.500Z"})");
    EXPECT_EQ(RecurrenceBase::fromJson(base.toJson()), base);
    EXPECT_EQ(failureOf<RecurrenceBase>(objectOf(R"({"startAt":"2024-03-01T10:00:00Z"})")), "keyNotFound at dueAt");
}
