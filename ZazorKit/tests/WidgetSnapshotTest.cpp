/*
 * Checks the stored form of snapshots and actions, the values derived from them, and what counts
 * as equal. Snapshots go out through toJson and come back as text through the strict reader, so a
 * round trip covers both directions. Decoding is all or nothing: a bad required key, action kind
 * or date throws instead of giving a partial snapshot. An action's identifier is checked against a
 * hash computed here, which fixes the exact text that goes into it.
 */
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"
#include "api/client/Json.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonDocument>

using namespace exchange_fixture;

namespace widget_snapshot_test {
QJsonObject encoded(const WidgetSnapshot& s)
{
    return s.toJson().toObject();
}
// Parses with JsonReader rather than QJsonDocument, so errors surface as the JsonDecodingError the
// tests expect.
WidgetSnapshot decoded(const QByteArray& json)
{
    return WidgetSnapshot::fromJson(JsonReader::parse(json));
}
}  // namespace widget_snapshot_test
using namespace widget_snapshot_test;

TEST(WidgetSnapshot, EmptyEncodesOnlyTheRequiredKeys)
{
    const QJsonObject json = encoded(WidgetSnapshot::empty());
    // QJsonObject returns its keys sorted, hence the alphabetical list. Optional members that are
    // absent write no key at all.
    EXPECT_EQ(json.keys(), (QStringList{"createdAt", "doneToday", "locale", "open", "tips"}));
    EXPECT_EQ(json.value("createdAt").toDouble(), -62135769600.0);
    EXPECT_EQ(json.value("locale").toString(), QStringLiteral("ru"));
    EXPECT_EQ(decoded(QJsonDocument(json).toJson()), WidgetSnapshot::empty());
}

TEST(WidgetSnapshot, RoundTripKeepsEveryMemberAndFractionalSeconds)
{
    WidgetSnapshot s = ownedSnapshot();
    // Times are written in seconds, so 1500 ms must become 1.5; rounding to whole seconds would
    // break the equality below.
    s.createdAt = QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC);
    s.island = WidgetSnapshot::Island{"Home", "meadow", "cottage", "garden", "pets", 42};
    s.energy = 7;
    // Empty on purpose: it must be written as a key and read back as present, not collapse into
    // absent.
    s.unscheduled = QList<WidgetSnapshot::Entry>{};
    s.retiredWatchOwners = QStringList{"old"};
    s.actions = QList<WidgetAction>{WidgetAction(WidgetAction::Kind::complete, "a", at(10, 9), "T1", 1)};
    EXPECT_EQ(encoded(s).value("createdAt").toDouble(), 1.5);
    const WidgetSnapshot back = decoded(QJsonDocument(encoded(s)).toJson());
    EXPECT_EQ(back, s);
    EXPECT_TRUE(encoded(back).contains("unscheduled"));
}

TEST(WidgetSnapshot, DecodingRules)
{
    // A required key missing or null fails the whole file.
    EXPECT_THROW(decoded(R"({"createdAt":0,"locale":"ru","open":[],"doneToday":[]})"), JsonDecodingError);
    EXPECT_THROW(decoded(R"({"createdAt":0,"locale":"ru","open":[],"doneToday":[],"tips":null})"), JsonDecodingError);
    // Dates are numbers of seconds; a date given as text is refused.
    EXPECT_THROW(decoded(R"({"createdAt":"2026-01-01","locale":"ru","open":[],"doneToday":[],"tips":[]})"),
                 JsonDecodingError);
    // An unknown action kind fails the whole file.
    EXPECT_THROW(decoded(R"({"createdAt":0,"locale":"ru","open":[],"doneToday":[],"tips":[],
        "actions":[{"kind":"delete","itemId":"a","at":0}]})"),
                 JsonDecodingError);
    // Another process writes the file: a date beyond the years any calendar
    // here counts fails the whole file too, before anything does arithmetic
    // on it (moving a task to the next morning among others).
    for (const char* at : {"1e300", "-1e300", "9.3e15", "-9.3e15", "253402300800", "-400000000000"}) {
        // Names the value in a failure message, since all rounds share the same assertion.
        SCOPED_TRACE(at);
        // The value is spliced in unquoted, so it is a valid JSON number and it is the range check
        // that refuses it.
        EXPECT_THROW(decoded(QByteArray(R"({"createdAt":0,"locale":"ru","open":[],"doneToday":[],"tips":[],
            "actions":[{"kind":"moveToMorning","itemId":"a","at":)") + at + "}]}"),
                     JsonDecodingError);
    }
    // One second below the smallest positive date refused above, so the limit is fixed from both
    // sides.
    EXPECT_NO_THROW(decoded(R"({"createdAt":0,"locale":"ru","open":[],"doneToday":[],"tips":[],
        "actions":[{"kind":"moveToMorning","itemId":"a","at":253402300799}]})"));
    // Null optionals read as absent and are not written back; unknown keys are dropped.
    const WidgetSnapshot s = decoded(R"({"createdAt":0,"locale":"ru","open":[],"doneToday":[],"tips":[],
        "island":null,"extra":1})");
    EXPECT_FALSE(s.island.has_value());
    EXPECT_FALSE(encoded(s).contains("island"));
    EXPECT_FALSE(encoded(s).contains("extra"));
}

TEST(WidgetSnapshot, EqualityTellsAbsentFromEmptyAndIgnoresNormalisation)
{
    WidgetSnapshot a = WidgetSnapshot::empty();
    WidgetSnapshot b = a;
    b.upcoming = QList<WidgetSnapshot::Entry>{};
    EXPECT_NE(a, b);

    WidgetSnapshot c = a;
    WidgetSnapshot d = a;
    // Two code points here against one in d. A plain QString comparison would call them different.
    c.locale = QString::fromUtf8("e\u0301");  // decomposed
    d.locale = QString::fromUtf8("\u00e9");   // composed
    EXPECT_EQ(c, d);
}

TEST(WidgetSnapshot, DerivedMembers)
{
    WidgetSnapshot::Entry e = entry("a", at(10, 10));
    EXPECT_EQ(e.scheduleAt(), at(10, 10));
    e.startAt = at(10, 8);
    // A start time takes precedence over the due time; without one, the due time is used.
    EXPECT_EQ(e.scheduleAt(), at(10, 8));

    WidgetSnapshot::Habit habit = ownedSnapshot().habits->first();
    habit.today = "done";
    EXPECT_EQ(habit.shown("2026-03-10"), QStringLiteral("done"));
    // The mark belongs to the day stored with the habit, 2026-03-10, so asking for the next day
    // gives none although "done" is still set.
    EXPECT_EQ(habit.shown("2026-03-11"), std::nullopt);
    EXPECT_EQ(habit.quick(), (QStringList{"done", "skip"}));
    habit.kind = "Build";
    // The kind is compared with its case: "Build" is not "build" and gets the other pair of
    // choices.
    EXPECT_EQ(habit.quick(), (QStringList{"none", "slip"}));

    WidgetSnapshot s = ownedSnapshot();
    s.doneToday = {entry("d", std::nullopt)};
    // Two open entries and one done; "c" in upcoming is not counted.
    EXPECT_EQ(s.total(), 3);
}

TEST(WidgetAction, IdentifierKeysOwnerKindItemAndVersionOrDay)
{
    const QDateTime t = at(10, 9);
    const WidgetAction v3(WidgetAction::Kind::complete, "a1", t, QStringLiteral("u1"), 3);
    // The hashed text is owner, kind, item and version joined by bars. Changing the order or a
    // separator changes every identifier.
    EXPECT_EQ(v3.id(), QString::fromLatin1(
                           QCryptographicHash::hash("u1|complete|a1|3", QCryptographicHash::Sha256).toHex()));
    EXPECT_NE(v3.id(), WidgetAction(WidgetAction::Kind::complete, "a1", t, QStringLiteral("u1"), 4).id());
    // The time is not part of the key, and a missing version hashes as 0.
    EXPECT_EQ(WidgetAction(WidgetAction::Kind::complete, "a1", t, "u1").id(),
              WidgetAction(WidgetAction::Kind::complete, "a1", t.addDays(1), "u1", 0).id());
    // A habit mark uses the day in place of the version, and a missing owner leaves an empty first
    // part.
    EXPECT_EQ(WidgetAction::markHabit("h1", "done", "d", t, std::nullopt).id(),
              QString::fromLatin1(QCryptographicHash::hash("|markHabit|h1|d", QCryptographicHash::Sha256).toHex()));
    // The value is left out of the key, so a second mark for the same habit and day has the same
    // identifier as the first.
    EXPECT_EQ(WidgetAction::markHabit("h1", "done", "d", t, "u1").id(),
              WidgetAction::markHabit("h1", "skip", "d", t, "u1").id());
    EXPECT_EQ(WidgetAction::markHabit("h1", "done", "d", t, QString()).id(),
              WidgetAction::markHabit("h1", "done", "d", t, std::nullopt).id());

    const QJsonObject json = v3.toJson().toObject();
    EXPECT_FALSE(json.contains("staged"));
    EXPECT_EQ(WidgetAction::fromJson(json), v3);
}
