/*
 * Checks how fund and energy records move between JSON and C++ values, by exact text, by field
 * values or by the failure a broken object gives. The fund bodies are only written out; the other
 * records are read, and the balance and the entry also go out and back. Helpers from
 * RecordJsonChecks.h parse literals, swap single keys and turn a decoding failure into text that
 * names the kind and the path.
 */
#include "api/records/EnergyBalance.h"
#include "api/records/EnergyEntry.h"
#include "api/records/FundSpendBody.h"
#include "api/records/FundState.h"
#include "api/records/FundTransferBody.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace energy_entry_test {

TEST(FundBodiesJson, ReasonIsLeftOutWhenAbsent)
{
    // The literal is compared character for character, so a "reason":null in place of a missing
    // key would fail here.
    EXPECT_EQ(text(FundTransferBody{5, "op-1", std::nullopt}.toJson()), R"({"amount":5,"opId":"op-1"})");
    EXPECT_EQ(text(FundTransferBody{5, "op-1", "на дачу"}.toJson()), R"({"amount":5,"opId":"op-1","reason":"на дачу"})");
    EXPECT_EQ(text(FundSpendBody{3, "op-2", std::nullopt, "s1"}.toJson()), R"({"amount":3,"opId":"op-2","spaceId":"s1"})");
    EXPECT_EQ(failureOf<FundSpendBody>(objectOf(R"({"amount":3,"opId":"op-2"})")), "keyNotFound at spaceId");
}

TEST(FundStateJson, WeekInIsOptionalPermissionsAreNot)
{
    const QJsonObject fund = objectOf(R"({"balance":40,"canSpend":true,"canWithdraw":false})");
    EXPECT_EQ(FundState::fromJson(fund), (FundState{40, true, false, std::nullopt}));
    EXPECT_EQ(FundState::fromJson(with(fund, "weekIn", QJsonValue::Null)).weekIn, std::nullopt);
    EXPECT_EQ(FundState::fromJson(with(fund, "weekIn", 12)).weekIn, 12);
    // Giving a QJsonObject key the value Undefined removes the key, which makes this the
    // missing-key case and not the null one.
    EXPECT_EQ(failureOf<FundState>(with(fund, "canWithdraw", QJsonValue::Undefined)), "keyNotFound at canWithdraw");
}

TEST(EnergyBalanceJson, NextRewardsAreOptionalButWhole)
{
    EXPECT_EQ(EnergyBalance::fromJson(objectOf(R"({"balance":7})")), (EnergyBalance{7, std::nullopt}));
    const EnergyBalance balance =
        EnergyBalance::fromJson(objectOf(R"({"balance":7,"next":{"item":2,"assignment":3,"minAgeMinutes":10}})"));
    EXPECT_EQ(balance.next, (DoneRewards{2, 3, 10}));
    EXPECT_EQ(EnergyBalance::fromJson(balance.toJson()), balance);
    // "next" may be missing, but once present it needs its three fields; the path shows the
    // failure comes from inside it.
    EXPECT_EQ(failureOf<EnergyBalance>(objectOf(R"({"balance":7,"next":{"item":2,"assignment":3}})")),
              "keyNotFound at next.minAgeMinutes");
}

TEST(EnergyEntryJson, KindIsExactOwnerKindIsFree)
{
    // Holds neither "from" nor "to", so the cases below add just the owner they need.
    const QJsonObject entry = objectOf(R"({"id":"e1","kind":"deposit","amount":5,"actorId":"u1",)"
                                       R"("createdAt":"2024-05-01T09:00:00Z"})");
    const EnergyEntry bare = EnergyEntry::fromJson(entry);
    EXPECT_EQ(bare.kind, EnergyEntry::Kind::deposit);
    EXPECT_EQ(bare.from, std::nullopt);
    EXPECT_EQ(bare.to, std::nullopt);
    EXPECT_EQ(EnergyEntry::fromJson(bare.toJson()), bare);

    const EnergyEntry spent = EnergyEntry::fromJson(with(with(entry, "kind", "spend"), "from", objectOf(R"({"kind":"space","id":"s1"})")));
    // The owner's kind is compared as plain text.
    EXPECT_EQ(spent.from, (EnergyEntry::Owner{"space", "s1"}));

    // Matching is case-sensitive: "Deposit" fails just like the unknown "refund".
    EXPECT_EQ(failureOf<EnergyEntry>(with(entry, "kind", "Deposit")), "dataCorrupted at kind");
    EXPECT_EQ(failureOf<EnergyEntry>(with(entry, "kind", "refund")), "dataCorrupted at kind");
    EXPECT_EQ(failureOf<EnergyEntry>(with(entry, "to", objectOf(R"({"kind":"user"})"))), "keyNotFound at to.id");
}

}  // namespace energy_entry_test
