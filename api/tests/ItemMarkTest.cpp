/*
 * Checks the marks kept on occurrences of an item: when one can be cleared, how its outcome word
 * is read and written, and which keys its record and the enclosing list require. Unlike the closed
 * sets of other records, an unknown outcome does not fail the decoding.
 */
#include "api/items/ItemMark.h"
#include "api/items/ItemMarks.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace record_json_checks;

TEST(ItemMark, OnlyAMarkSetByHandOutsideTheCurrentOccurrenceCanBeCleared)
{
    using Outcome = ItemMark::Outcome;
    struct Case {
        Outcome outcome;
        std::optional<QString> source;
        bool canClear;
    };
    // The source must be exactly "mark": "auto", a capital letter or no source at all rules
    // clearing out. With that source, the current outcome is the one refused here, while an
    // unknown outcome may still be cleared.
    const QList<Case> cases = {
        {Outcome::done, QStringLiteral("mark"), true},
        {Outcome::skipped, QStringLiteral("mark"), true},
        {Outcome::unknown, QStringLiteral("mark"), true},
        {Outcome::current, QStringLiteral("mark"), false},
        {Outcome::done, QStringLiteral("auto"), false},
        {Outcome::done, QStringLiteral("Mark"), false},
        {Outcome::done, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toRaw(c.outcome).toStdString() + " " + c.source.value_or("(none)").toStdString());
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ((ItemMark{dateAt("2025-03-01T08:00:00Z"), c.outcome, std::nullopt, c.source}).canClear(), c.canClear);
    }
}

TEST(ItemMark, AnUnknownOutcomeWordReadsAsUnknownAndAnythingButTextFails)
{
    // Words are matched by case, so "Done" is not done. The record does not keep the original
    // word: writing the mark back gives "unknown".
    const QJsonObject json = objectOf(R"({"at":"2025-03-01T08:00:00Z","outcome":"Done"})");
    const ItemMark mark = ItemMark::fromJson(json);
    EXPECT_EQ(mark.outcome, ItemMark::Outcome::unknown);
    EXPECT_EQ(text(mark.toJson()), R"({"at":"2025-03-01T08:00:00.000Z","outcome":"unknown"})");
    EXPECT_EQ(ItemMark::fromJson(with(json, "outcome", "planned")).outcome, ItemMark::Outcome::planned);
    EXPECT_EQ(failureOf<ItemMark>(with(json, "outcome", 1)), "typeMismatch at outcome");
    EXPECT_EQ(failureOf<ItemMark>(without(json, "at")), "keyNotFound at at");

    const ItemMark a = ItemMark::fromJson(with(json, "by", "u1"));
    // The equal marks collapse into one, while the mark without "by" stays apart, so that member
    // takes part in the comparison. The set holds 2 elements, not 1 or 3.
    EXPECT_EQ(QSet<ItemMark>({a, a, mark}).size(), 2);
}

TEST(ItemMarks, CourseIsOptionalAndCountsRequired)
{
    const QJsonObject json = objectOf(R"({"marks":[],"done":0,"skipped":2})");
    EXPECT_FALSE(ItemMarks::fromJson(json).course);
    EXPECT_FALSE(ItemMarks::fromJson(with(json, "course", QJsonValue::Null)).course);
    // The absent course is not written as null, and a count of 0 is still written.
    EXPECT_EQ(text(ItemMarks::fromJson(json).toJson()), text(json));
    EXPECT_EQ(failureOf<ItemMarks>(without(json, "done")), "keyNotFound at done");
    // A failure inside a mark carries the path through the list, down to the missing key.
    EXPECT_EQ(failureOf<ItemMarks>(with(json, "marks", JsonReader::parse(R"([{"outcome":"done"}])"))),
              "keyNotFound at marks.Index 0.at");
}
