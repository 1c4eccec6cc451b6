/*
 * Checks how a patch travels both ways: an edited ItemPatch is written to JSON text, and single
 * Patch fields are read back from small objects. A Patch has three states that must stay distinct:
 * unchanged as an absent key, cleared as null, and set as a value. The write cases compare whole
 * texts, so an extra key fails them as surely as a missing one.
 */
#include "api/records/ItemPatch.h"
#include "api/records/ItemStatus.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace item_patch_test {

// Reads the Patch field "f" of `json`.
template <class T> Patch<T> fieldOf(const char* json)
{
    return Patch<T>::readFrom(JsonReader(objectOf(json)), "f");
}

}  // namespace item_patch_test

using namespace item_patch_test;

TEST(ItemPatchJson, FieldsWriteByTheirConvention)
{
    // Each case edits a fresh ItemPatch, so a key in the text can come only from that case's own
    // edit.
    auto patch = [](auto edit) {
        ItemPatch p;
        edit(p);
        return text(p.toJson());
    };
    // Dates are expected in UTC with milliseconds: noon at +0600 becomes 06:00:00.000Z. An emptied
    // steps list is written as [], not left out.
    const struct {
        const char* name;
        std::string json;
        std::string expected;
    } cases[] = {
        {"nothing", patch([](ItemPatch&) {}), "{}"},
        {"notes cleared", patch([](ItemPatch& p) { p.notes = Patch<QString>::clear(); }), R"({"notes":null})"},
        {"notes set empty", patch([](ItemPatch& p) { p.notes = Patch<QString>::set(""); }), R"({"notes":""})"},
        {"dueAt cleared, remindAt left",
         patch([](ItemPatch& p) {
             p.dueAt = Patch<QDateTime>::clear();
             p.remindAt = Patch<QDateTime>::unchanged();
         }),
         R"({"dueAt":null})"},
        {"remindAt set", patch([](ItemPatch& p) { p.remindAt = Patch<QDateTime>::set(dateAt("2024-01-01T12:00:00+0600")); }),
         R"({"remindAt":"2024-01-01T06:00:00.000Z"})"},
        {"weekly recurrence set",
         patch([](ItemPatch& p) { p.recurrence = Patch<Recurrence>::set(Recurrence{Recurrence::Freq::weekly, 1}); }),
         R"({"recurrence":{"freq":"weekly","interval":1}})"},
        {"steps emptied", patch([](ItemPatch& p) { p.steps = QList<ItemStep>(); }), R"({"steps":[]})"},
        {"plain fields set",
         patch([](ItemPatch& p) {
             // Assigned in another order than the expected text shows, because QJsonObject sorts
             // its keys. A false is still a change and has to be written.
             p.title = "T";
             p.important = false;
             p.spaceId = "s";
             p.version = 7;
         }),
         R"({"important":false,"spaceId":"s","title":"T","version":7})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.json, c.expected) << c.name;
}

TEST(PatchField, AbsentLeavesNullClearsAValueSets)
{
    EXPECT_EQ(fieldOf<QString>(R"({"g":1})"), Patch<QString>::unchanged());
    EXPECT_EQ(fieldOf<QString>(R"({"f":null})"), Patch<QString>::clear());
    EXPECT_EQ(fieldOf<QString>(R"({"f":""})"), Patch<QString>::set(""));
    EXPECT_EQ(fieldOf<QDateTime>(R"({"f":"2024-01-01T00:00:00Z"})"),
              Patch<QDateTime>::set(dateAt("2024-01-01T00:00:00.000Z")));
    EXPECT_EQ(fieldOf<ItemStatus>(R"({"f":"done"})"), Patch<ItemStatus>::set(ItemStatus::done));
    // Without an interval the recurrence reads as 1.
    EXPECT_EQ(fieldOf<Recurrence>(R"({"f":{"freq":"daily"}})").value(), (Recurrence{Recurrence::Freq::daily, 1}));

    // A value that does not read as the field's type fails, naming the key.
    auto failure = [](auto read) {
        try {
            read();
        } catch (const JsonDecodingError& error) {
            return (JsonDecodingError::kindName(error.kind()) + " at " + error.codingPath().join('.')).toStdString();
        }
        // Reached when nothing was thrown, so an unexpected success shows up as a text mismatch.
        return std::string("decoded");
    };
    EXPECT_EQ(failure([] { fieldOf<QString>(R"({"f":3})"); }), "typeMismatch at f");
    // Still a string, so the type fits; the missing time makes it corrupt data, not a type
    // mismatch.
    EXPECT_EQ(failure([] { fieldOf<QDateTime>(R"({"f":"2024-01-01"})"); }), "dataCorrupted at f");
    EXPECT_EQ(failure([] { fieldOf<ItemStatus>(R"({"f":"paused"})"); }), "dataCorrupted at f");
    EXPECT_EQ(failure([] { fieldOf<Recurrence>(R"({"f":{"freq":"often"}})"); }), "dataCorrupted at f.freq");
}

TEST(PatchField, EqualityTellsTheThreeCasesApart)
{
    using P = Patch<qint64>;
    EXPECT_EQ(P::set(1), P::set(1));
    EXPECT_NE(P::set(1), P::set(2));
    // A default Patch is unchanged, in line with an untouched ItemPatch writing {}.
    EXPECT_EQ(P::unchanged(), P());
    EXPECT_EQ(P::clear(), P::clear());
    EXPECT_NE(P::clear(), P::unchanged());
    EXPECT_NE(P::clear(), P::set(0));
    EXPECT_NE(P::unchanged(), P::set(0));
}
