/*
 * Decodes small account records from JSON text, writes them back and compares the results, or
 * compares the text failureOf builds from a refused decode. The cases turn on what counts as
 * absent, and on which keys an optional part must have once it is there. The hint case works on
 * plain values instead, without JSON.
 */
#include "api/records/AccountDeletion.h"
#include "api/records/AccountDeletionState.h"
#include "api/records/HintsState.h"
#include "api/records/OnboardingState.h"
#include "api/records/TelegramLinkStart.h"
#include "api/records/TelegramLinkState.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace onboarding_state_test {

TEST(OnboardingStateJson, ResumableKeepsAbsentApartFromEmpty)
{
    // Keys stand in sorted order without spaces because this text is also compared with the
    // writer's output, which has that form.
    const char* const bare = R"({"completed":[],"pending":[]})";
    OnboardingState state = OnboardingState::fromJson(objectOf(bare));
    EXPECT_EQ(state.firstSpaceId, std::nullopt);
    EXPECT_EQ(state.resumable, std::nullopt);
    EXPECT_EQ(text(state.toJson()), bare);

    // A present empty list is its own value: it must survive the round trip and stay unequal to
    // the state that never had the key.
    const OnboardingState empty = OnboardingState::fromJson(objectOf(R"({"completed":[],"pending":[],"resumable":[]})"));
    EXPECT_EQ(empty.resumable, QList<QString>());
    EXPECT_EQ(OnboardingState::fromJson(empty.toJson()), empty);
    EXPECT_NE(empty, state);

    state.firstSpaceId = QStringLiteral("s1");
    EXPECT_EQ(text(state.toJson()), R"({"completed":[],"firstSpaceId":"s1","pending":[]})");
    EXPECT_EQ(failureOf<OnboardingState>(objectOf(R"({"completed":["name"]})")), "keyNotFound at pending");
}

TEST(HintsState, ShouldShow)
{
    // Two things hide a hint: the disabled flag, which works even with an empty list, and an
    // exact, case-sensitive match in the list. With calendar.drag listed, Calendar.Drag is still
    // shown.
    const struct {
        HintsState state;
        const char* hint;
        bool shown;
    } cases[] = {
        {{{}, false}, "calendar.drag", true},
        {{{}, true}, "calendar.drag", false},
        {{{"calendar.drag"}, false}, "calendar.drag", false},
        {{{"calendar.drag"}, false}, "today.swipe", true},
        {{{"calendar.drag"}, false}, "Calendar.Drag", true},
        {{{"calendar.drag"}, true}, "today.swipe", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.state.shouldShow(QString::fromUtf8(c.hint)), c.shown) << c.hint << " " << c.state.disabled;
}

TEST(AccountDeletionJson, PurgeDateOptionalInStateRequiredInDeletion)
{
    const AccountDeletionState idle{false, std::nullopt};
    EXPECT_EQ(AccountDeletionState::fromJson(objectOf(R"({"deleting":false})")), idle);
    EXPECT_EQ(AccountDeletionState::fromJson(objectOf(R"({"deleting":false,"purgeAt":null})")), idle);
    const AccountDeletionState due = AccountDeletionState::fromJson(
        objectOf(R"({"deleting":true,"purgeAt":"2024-06-01T00:00:00+0500"})"));
    // Midnight on 1 June at +0500 is 19:00 on 31 May in UTC; the writer then gives that instant
    // with Z and three millisecond digits.
    EXPECT_EQ(due.purgeAt, QDateTime(QDate(2024, 5, 31), QTime(19, 0), Qt::UTC));
    EXPECT_EQ(text(due.toJson()), R"({"deleting":true,"purgeAt":"2024-05-31T19:00:00.000Z"})");
    EXPECT_EQ(failureOf<AccountDeletion>(objectOf(R"({})")), "keyNotFound at purgeAt");
}

TEST(TelegramLinkStateJson, TheLinkIsOptionalButWhole)
{
    const QJsonObject state = objectOf(R"({"enabled":true,"botUsername":"zazor_bot"})");
    EXPECT_EQ(TelegramLinkState::fromJson(state).link, std::nullopt);

    const QJsonObject link = objectOf(R"({"linkedAt":"2024-05-01T09:00:00Z","blocked":false})");
    const TelegramLinkState linked = TelegramLinkState::fromJson(with(state, "link", link));
    ASSERT_TRUE(linked.link);
    EXPECT_EQ(linked.link->username, std::nullopt);
    EXPECT_EQ(linked.link->notifyVia, std::nullopt);
    EXPECT_EQ(TelegramLinkState::fromJson(linked.toJson()), linked);

    // Inserting an Undefined value removes the key from a QJsonObject, so this tests a missing
    // linkedAt inside a present link.
    EXPECT_EQ(failureOf<TelegramLinkState>(with(state, "link", with(link, "linkedAt", QJsonValue::Undefined))),
              "keyNotFound at link.linkedAt");
    EXPECT_EQ(failureOf<TelegramLinkState>(with(state, "link", with(link, "blocked", QJsonValue::Undefined))),
              "keyNotFound at link.blocked");
}

TEST(TelegramLinkStartJson, TheAddressMustBeAnAbsoluteUrl)
{
    const QJsonObject start = objectOf(R"({"url":"https://t.example/zazor_bot?start=a%2Bb","expiresAt":"2024-05-01T09:10:00Z"})");
    const TelegramLinkStart link = TelegramLinkStart::fromJson(start);
    EXPECT_EQ(link.url.host(), QStringLiteral("t.example"));
    // The link has to be written with %2B still escaped, since a bare plus in a query is commonly
    // read as a space.
    EXPECT_EQ(link.toJson().toObject().value("url"), start.value("url"));
    EXPECT_EQ(TelegramLinkStart::fromJson(link.toJson()), link);

    // The second has no scheme and the last has a space in its host; both are refused as bad
    // values, not as wrong types.
    for (const char* url : {"not a link", "t.example/zazor_bot", "", "https://exa mple.test/"})
        EXPECT_EQ(failureOf<TelegramLinkStart>(with(start, "url", url)), "dataCorrupted at url") << url;
}

}  // namespace onboarding_state_test
