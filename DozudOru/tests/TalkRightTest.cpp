/*
 * Checks that each talk right keeps its place in the list, its service word, its label and its own
 * permission flag. One test compares these with a fixed table and looks words up in both
 * directions. The other sets a single flag in JSON and reads every right back from the parsed
 * permissions.
 */
#include "DozudOru/talk/info/TalkRight.h"

#include "testing/LanguageScope.h"

#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace talk_right_test {

using Components::Schemas::TalkPermissions;

// The eight rights in the order their switches show, each with the word
// the service knows it by and its English label.
TEST(TalkRightTest, EightRightsInOrderWithTheirWordsAndLabels)
{
    // The labels are compared with English literals, so the language is set for the length of this
    // test.
    const LanguageScope english(QStringLiteral("en"));
    const struct {
        TalkRight right;
        const char* raw;
        const char* label;
    } table[] = {
        {TalkRight::write, "write", "Send messages"},    {TalkRight::files, "files", "Send files"},
        {TalkRight::voice, "voice", "Send voice messages"}, {TalkRight::calls, "calls", "Join calls"},
        {TalkRight::video, "video", "Enable video"},     {TalkRight::invite, "invite", "Invite by link"},
        {TalkRight::ai, "ai", "Ask Vovuvado"},           {TalkRight::record, "record", "Request call recording"},
    };
    // Stops here on a different count, since the loop uses the table's index on the list.
    ASSERT_EQ(TalkRights::all().size(), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].raw);
        EXPECT_EQ(TalkRights::all()[qsizetype(i)], table[i].right);
        EXPECT_EQ(TalkRights::raw(table[i].right), QLatin1String(table[i].raw));
        EXPECT_EQ(TalkRights::fromRaw(QLatin1String(table[i].raw)), table[i].right);
        EXPECT_EQ(TalkRights::label(table[i].right), QString::fromUtf8(table[i].label));
    }
    // The lookup is exact: another case, a leading blank, an empty word or an unknown one gives no
    // right.
    for (const char* word : {"Write", "AI", "audio", "", " ai"})
        EXPECT_FALSE(TalkRights::fromRaw(QLatin1String(word))) << word;
}

// Each right shows its own flag: with only that one set, every other right
// reads false.
TEST(TalkRightTest, EachRightReadsItsOwnFlag)
{
    for (const TalkRight set : TalkRights::all()) {
        SCOPED_TRACE(TalkRights::raw(set).toStdString());
        QJsonObject json;
        // Every right is written, the others as false. Two rights that read each other's flag
        // would fail in both of their rounds.
        for (const TalkRight each : TalkRights::all())
            json.insert(TalkRights::raw(each), each == set);
        const TalkPermissions permissions = TalkPermissions::fromJson(json);
        for (const TalkRight each : TalkRights::all())
            EXPECT_EQ(TalkRights::value(permissions, each), each == set) << TalkRights::raw(each).toStdString();
    }
}

}  // namespace talk_right_test
