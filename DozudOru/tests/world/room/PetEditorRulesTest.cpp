/*
 * Runs the pet editor's rules as plain functions over PetTraits values, with no widget involved.
 * One test sends a table of stored looks through chosen and compares the whole look that comes
 * back; the other asks what is offered, marked, pictured and labelled for looks inside and outside
 * the catalogue. Both build their looks with pet.
 */
#include "DozudOru/world/room/PetEditorRules.h"

#include <gtest/gtest.h>

namespace pet_editor_rules_test {

using PetEditorRules::Property;

// The version is the first field of PetTraits but the last parameter here, so a row names it just
// to store something other than 1.
PetTraits pet(const char* kind, const char* build, const char* coat, const char* pattern, const char* accessory,
              qint64 v = 1)
{
    return {v, kind, build, coat, pattern, accessory};
}

TEST(PetEditorRules, ATapWritesAWholeNormalizedLook)
{
    struct Row {
        const char* name;
        PetTraits stored;
        Property property;
        QString option;
        PetTraits written;
    };
    const PetTraits fluffy = pet("cat", "fluffy", "#C9A67C", "stripes", "bow");
    // The written look is compared whole, so a row also fixes the fields that were not tapped.
    // Repair goes field by field: for the first fish, fold is a cat build and stays while hat
    // becomes none; in the next row perky is no cat build and turns into plain, zigzag turns into
    // plain too, and bow stays.
    const QList<Row> rows{
        {"another kind restarts the build and keeps the rest", fluffy, Property::kind, "dog",
         pet("dog", "perky", "#C9A67C", "stripes", "bow")},
        {"the same kind restarts the build too", pet("dog", "floppy", "#C9A67C", "plain", "none"), Property::kind, "dog",
         pet("dog", "perky", "#C9A67C", "plain", "none")},
        {"a build, version set to 1", pet("cat", "plain", "#C9A67C", "plain", "none", 0), Property::build, "slim",
         pet("cat", "slim", "#C9A67C", "plain", "none")},
        {"a coat", fluffy, Property::coat, "#2B211B", pet("cat", "fluffy", "#2B211B", "stripes", "bow")},
        {"a pattern", fluffy, Property::pattern, "bib", pet("cat", "fluffy", "#C9A67C", "bib", "bow")},
        {"an accessory", fluffy, Property::accessory, "collar", pet("cat", "fluffy", "#C9A67C", "stripes", "collar")},
        {"an unknown kind becomes a cat at the first edit", pet("fish", "fold", "#C9A67C", "patches", "hat"),
         Property::coat, "#2B211B", pet("cat", "fold", "#2B211B", "patches", "none")},
        {"an unknown kind with a foreign build", pet("fish", "perky", "#C9A67C", "zigzag", "bow"), Property::coat,
         "#2B211B", pet("cat", "plain", "#2B211B", "plain", "bow")},
        {"a lower-case coat is repaired by another edit", pet("cat", "plain", "#c9a67c", "plain", "none"),
         Property::pattern, "stripes", pet("cat", "plain", "#8A7B6E", "stripes", "none")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PetEditorRules::chosen(row.stored, row.property, row.option), row.written);
    }
}

TEST(PetEditorRules, OptionsAndMarksFollowTheStoredLook)
{
    EXPECT_EQ(PetEditorRules::options(pet("rabbit", "lop", "", "", ""), Property::build),
              (QStringList{"upright", "lop", "dwarf"}));
    EXPECT_EQ(PetEditorRules::options(pet("cat", "plain", "", "", ""), Property::build).size(), 4);
    // A kind outside the catalogue: no builds offered, no kind marked.
    const PetTraits fish = pet("fish", "plain", "#c9a67c", "plain", "none");
    EXPECT_TRUE(PetEditorRules::options(fish, Property::build).isEmpty());
    for (const QString& kind : PetEditorRules::options(fish, Property::kind))
        EXPECT_FALSE(PetEditorRules::isSelected(fish, Property::kind, kind));
    // Marks compare the stored text exactly: the lower-case coat marks none.
    for (const QString& coat : PetEditorRules::options(fish, Property::coat))
        EXPECT_FALSE(PetEditorRules::isSelected(fish, Property::coat, coat)) << coat.toStdString();
    // Marks go property by property, so a valid pattern shows as chosen even beside an unknown
    // kind and coat.
    EXPECT_TRUE(PetEditorRules::isSelected(fish, Property::pattern, "plain"));

    // The stored version 0 comes out as 1, and apart from the build the rest is carried over.
    EXPECT_EQ(PetEditorRules::buildPicture(pet("dog", "perky", "#C9A67C", "bib", "bow", 0), "low"),
              pet("dog", "low", "#C9A67C", "bib", "bow"));
    EXPECT_EQ(PetEditorRules::labelKey(Property::accessory, "none"), "pet.accessories.none");
    EXPECT_EQ(PetEditorRules::labelKey(Property::kind, "farm"), "pet.kinds.farm");
    // A coat has no label key; the form names it by its colour text.
    EXPECT_TRUE(PetEditorRules::labelKey(Property::coat, "#C9A67C").isEmpty());
}

}  // namespace pet_editor_rules_test
