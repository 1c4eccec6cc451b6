/*
 * Decodes a person, with its nested avatar and pet, from JSON and checks the fields, the text
 * written back and the failures. The failure cases start from a complete object and swap one key
 * at a time through with(), so a failure can be put down to that key. Optional keys are still
 * checked for words and types when present; the avatar's outfit is the exception and is dropped
 * when it does not read.
 */
#include "api/records/Person.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace person_test {

// Must match the writer byte for byte, since it is compared with the re-encoded text: keys sorted
// at each level, no spaces, dates in UTC with milliseconds, Cyrillic unescaped. An added field has
// to go in at its sorted place.
const char* const fullPerson = R"({"avatar":{"accessory":"glasses","age":"kid","hair":"bun","hairColor":"#3B2A20",)"
                               R"("outfit":"apron","skin":"#F6D3B5","style":"human","top":"#4A90E2","v":1},)"
                               R"("birthday":"2016-03-08","circleId":"c1","id":"p1","kind":"child",)"
                               R"("linkedUserId":"u7","mode":"study","modeUntil":"2024-05-01T15:00:00.000Z",)"
                               R"("mood":"good","name":"Айгерим","notes":"аллергия на орехи",)"
                               R"("pet":{"accessory":"none","build":"plain","coat":"#8A7B6E","kind":"cat",)"
                               R"("pattern":"tabby","v":1}})";

TEST(PersonJson, ReadsEveryFieldAndWritesTheSameObject)
{
    const Person person = Person::fromJson(objectOf(fullPerson));
    EXPECT_EQ(person.kind, PersonKind::child);
    // ASSERT and not EXPECT, because the lines below dereference the optional and the test must
    // stop here when it is empty.
    ASSERT_TRUE(person.avatar);
    EXPECT_EQ(person.avatar->hair, AvatarHair::bun);
    EXPECT_EQ(person.avatar->outfit, AvatarOutfit::apron);
    EXPECT_EQ(person.mode, PresenceMode::study);
    EXPECT_EQ(person.mood, Mood::good);
    EXPECT_EQ(person.modeUntil, QDateTime(QDate(2024, 5, 1), QTime(15, 0), Qt::UTC));
    ASSERT_TRUE(person.pet);
    EXPECT_EQ(person.pet->pattern, QStringLiteral("tabby"));
    EXPECT_EQ(text(person.toJson()), fullPerson);
    EXPECT_EQ(Person::fromJson(person.toJson()), person);
}

TEST(PersonJson, FailsOnRequiredKeysAndWordsOfItsParts)
{
    const QJsonObject person = objectOf(fullPerson);
    const QJsonObject avatar = person.value("avatar").toObject();
    const QJsonObject pet = person.value("pet").toObject();
    const struct {
        QJsonObject json;
        // Text in the form failureOf gives, with nested keys joined by dots. A fraction where a
        // whole number is expected, as in avatar.v = 1.5, counts as dataCorrupted, while a number
        // in place of text, as in notes = 5, is a typeMismatch.
        std::string failure;
    } cases[] = {
        {with(person, "kind", "robot"), "dataCorrupted at kind"},
        {with(person, "name", QJsonValue::Undefined), "keyNotFound at name"},
        {with(person, "id", QJsonValue::Null), "valueNotFound at id"},
        {with(person, "mood", "angry"), "dataCorrupted at mood"},
        {with(person, "mode", "None"), "dataCorrupted at mode"},
        {with(person, "modeUntil", "2024-05-01"), "dataCorrupted at modeUntil"},
        {with(person, "notes", 5), "typeMismatch at notes"},
        {with(person, "avatar", with(avatar, "hair", "mohawk")), "dataCorrupted at avatar.hair"},
        {with(person, "avatar", with(avatar, "accessory", QJsonValue::Undefined)), "keyNotFound at avatar.accessory"},
        {with(person, "avatar", with(avatar, "v", 1.5)), "dataCorrupted at avatar.v"},
        {with(person, "pet", with(pet, "pattern", QJsonValue::Undefined)), "keyNotFound at pet.pattern"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf<Person>(c.json), c.failure) << text(c.json);
}

TEST(PersonJson, OptionalKeysMissingOrNullAreAbsentAndNotWritten)
{
    // Null notes and a null avatar are read as absent, and the undeclared x is passed over, so
    // four of the seven keys are written back.
    const Person pet = Person::fromJson(
        objectOf(R"({"id":"p2","circleId":"c1","kind":"pet","name":"Барсик","notes":null,"avatar":null,"x":1})"));
    EXPECT_FALSE(pet.avatar);
    EXPECT_FALSE(pet.notes);
    EXPECT_EQ(text(pet.toJson()), R"({"circleId":"c1","id":"p2","kind":"pet","name":"Барсик"})");
}

// hasAccount() depends on the key holding text, whatever the text is; null and a missing key both
// mean no account.
TEST(PersonJson, AnyLinkedUserIdEvenEmptyMeansAnAccount)
{
    const QJsonObject base = objectOf(R"({"id":"p","circleId":"c","kind":"adult","name":"n"})");
    EXPECT_TRUE(Person::fromJson(with(base, "linkedUserId", "")).hasAccount());
    EXPECT_FALSE(Person::fromJson(with(base, "linkedUserId", QJsonValue::Null)).hasAccount());
    EXPECT_FALSE(Person::fromJson(base).hasAccount());
}

TEST(AvatarTraitsJson, AnOutfitThatDoesNotReadIsDroppedNotFatal)
{
    const QJsonObject avatar = objectOf(R"({"v":1,"style":"animal","age":"elder","animal":"fox",)"
                                        R"("accessory":"none","skin":"#F6D3B5","top":"#222222"})");
    // A word outside the set, a wrong letter case, a wrong type, null, a missing key and an
    // object: the avatar must still read with each, losing just its outfit.
    const QJsonValue unreadable[] = {"cape", "Hoodie", 3, QJsonValue::Null, QJsonValue::Undefined, QJsonObject()};
    for (const QJsonValue& outfit : unreadable) {
        const AvatarTraits traits = AvatarTraits::fromJson(with(avatar, "outfit", outfit));
        EXPECT_FALSE(traits.outfit) << text(outfit);
        EXPECT_FALSE(traits.toJson().toObject().contains("outfit"));
        EXPECT_EQ(traits.accessory, AvatarAccessory::none);
    }
    EXPECT_EQ(AvatarTraits::fromJson(with(avatar, "outfit", "hoodie")).outfit, AvatarOutfit::hoodie);
    // The tolerance ends at outfit: animal may be left out too, yet an unknown word there fails
    // the whole avatar.
    EXPECT_EQ(failureOf<AvatarTraits>(with(avatar, "animal", "wolf")), "dataCorrupted at animal");
}

TEST(AvatarEnums, WireWordsAndTheOrderTheEditorOffers)
{
    const QList<AvatarHair> hair = allCases<AvatarHair>();
    EXPECT_EQ(toRaw(hair.first()), QStringLiteral("short"));
    EXPECT_EQ(toRaw(hair.last()), QStringLiteral("bald"));
    // _long carries the underscore because long is a C++ keyword; the wire word has none.
    EXPECT_EQ(fromRaw<AvatarHair>(QStringLiteral("long")), AvatarHair::_long);
    EXPECT_EQ(allCases<AvatarAge>().first(), AvatarAge::adult);
    EXPECT_EQ(fromRaw<PersonKind>(QStringLiteral("Pet")), std::nullopt);
}

TEST(PetTraits, EqualPetsHashAlike)
{
    const PetTraits a{1, "cat", "plain", "#8A7B6E", "tabby", "none"};
    PetTraits b = a;
    EXPECT_EQ(qHash(a), qHash(b));
    // Only equality is checked after the change, since unequal values may share a hash.
    b.coat = QStringLiteral("#000000");
    EXPECT_NE(a, b);
    EXPECT_EQ(PetTraits::fromJson(a.toJson()), a);
}

}  // namespace person_test
