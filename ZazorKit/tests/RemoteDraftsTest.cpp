/*
 * Pins down when drafts may go to a remote model and how its answer becomes local drafts.
 * Configuration and preferences pass through two gate functions; then a hand-built answer is
 * converted in one call. A converted draft can hold its repeat rule twice, simplified on the draft
 * itself and in full in its details.
 */
#include "ZazorKit/assistant/RemoteDrafts.h"

#include <gtest/gtest.h>

namespace remote_drafts_test {

using Payload = Components::Schemas::AiDraft::RecurrencePayload;

TEST(RemoteDraftsTest, PlatformAndChoice)
{
    AiConfig config;
    config.enabled = true;
    config.remoteSurfaces = QList<QString>{QStringLiteral("linux")};
    EXPECT_TRUE(RemoteDrafts::allowedByPlatform(config, QStringLiteral("linux")));
    // Surface names match by exact case.
    EXPECT_FALSE(RemoteDrafts::allowedByPlatform(config, QStringLiteral("Linux")));
    config.enabled = false;
    EXPECT_FALSE(RemoteDrafts::allowedByPlatform(config, QStringLiteral("linux")));
    EXPECT_FALSE(RemoteDrafts::allowedByPlatform(std::nullopt, QStringLiteral("linux")));

    AiPrefs prefs;
    prefs.all = {QStringLiteral("remote"), QStringLiteral("p"), QStringLiteral("m")};
    EXPECT_FALSE(RemoteDrafts::draftsChoice(prefs)) << "no drafts entry counts as the device";
    prefs.features.insert(QStringLiteral("drafts"), {QStringLiteral("remote"), QStringLiteral("q"), std::nullopt});
    EXPECT_FALSE(RemoteDrafts::draftsChoice(prefs)) << "a remote choice without a model";
    // With single set, the shared pair in all is used and the drafts entry is passed over, so p
    // and m come back although q has no model.
    prefs.single = true;
    EXPECT_EQ(RemoteDrafts::draftsChoice(prefs), std::make_pair(QStringLiteral("p"), QStringLiteral("m")));
}

TEST(RemoteDraftsTest, DraftsKeepTheFullRuleInTheirDetails)
{
    const auto draft = [](const char* title, std::optional<AiDraftsResult::Draft::Repeat> repeat) {
        AiDraftsResult::Draft d;
        d.title = QString::fromUtf8(title);
        d.source = QStringLiteral("src");
        d.recurrence = repeat;
        return d;
    };
    const auto repeat = [](const char* freq) {
        AiDraftsResult::Draft::Repeat r;
        r.freq = QString::fromLatin1(freq);
        return r;
    };
    AiDraftsResult::Draft::Repeat fortnight = repeat("weekly");
    fortnight.byWeekday = QList<qint64>{1};
    fortnight.interval = 2;
    const AiDraftsResult::Draft::Repeat monthly = repeat("monthly");
    const AiDraftsResult::Draft::Repeat odd = repeat("fortnightly");
    AiDraftsResult result;
    // One emoji, or a letter with its accent, is one character however it is stored.
    result.drafts = {draft("x", std::nullopt), draft("   ", std::nullopt), draft("\xF0\x9F\x8D\x9E", std::nullopt),
                     draft("e\xCC\x81 ", std::nullopt), draft(" Два ", fortnight),
                     draft("Месяц", monthly), draft("Странно", odd)};
    // Seven drafts go in and three come out in their old order, because blank titles and titles of
    // one character after trimming are dropped.
    const QList<VoiceDrafts::Draft> drafts = RemoteDrafts::drafts(result);
    ASSERT_EQ(drafts.size(), 3);
    EXPECT_EQ(drafts.at(0).title, QString::fromUtf8("Два"));
    // The draft's own rule has its interval flattened to 1; the 2 survives in the details.
    EXPECT_EQ(drafts.at(0).recurrence->interval, 1);
    EXPECT_EQ(drafts.at(0).recurrence->byWeekday, QList<qint64>{1});
    EXPECT_EQ(drafts.at(0).details->recurrence->interval, 2);
    // A monthly rule is kept in the details alone.
    EXPECT_FALSE(drafts.at(1).recurrence);
    EXPECT_EQ(drafts.at(1).details->recurrence->freq, Payload::FreqPayload::monthly);
    // An unknown frequency costs the draft its rule in both places, but not the draft itself.
    EXPECT_FALSE(drafts.at(2).recurrence);
    EXPECT_FALSE(drafts.at(2).details->recurrence);
}

}  // namespace remote_drafts_test
