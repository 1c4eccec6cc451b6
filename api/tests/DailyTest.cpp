/*
 * Checks the records behind dailies, the activity list and the guide: how a daily picks its shown
 * title, which JSON keys may be missing, and where a decoding fault is reported. The title rules
 * run from a table; the other tests alter a key of a good object and compare the result.
 */
#include "api/records/ActivityEntry.h"
#include "api/records/Dailies.h"
#include "api/records/GuideState.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace daily_test {

// Only the title varies here. The id close_three matters too, since it is the text shown when no
// title is left to use.
Daily dailyTitled(std::optional<QMap<QString, QString>> title)
{
    return {"close_three", "user", 1, 3, 5, false, false, std::move(title)};
}

TEST(Daily, DisplayTitle)
{
    using Titles = QMap<QString, QString>;
    const std::optional<QString> none;
    // The order is the title for the exact locale, then the built-in text, then the English title,
    // then the id. Spaces, tabs and no-break spaces are trimmed, and a title of nothing else is
    // passed over, but a newline counts as text, so "\n" is shown. A built-in text that is empty
    // still wins over English: kk with "" gives "". Locale en-GB does not match en, so it reaches
    // the English title only when there is no built-in text.
    const struct {
        std::optional<Titles> title;
        const char* locale;
        std::optional<QString> builtIn;
        QString shown;
    } cases[] = {
        {Titles{{"ru", "  Закрыть три\t"}, {"en", " Close three "}}, "ru", "Встроенное", "Закрыть три"},
        {Titles{{"ru", "  Закрыть три\t"}, {"en", " Close three "}}, "en", none, "Close three"},
        {Titles{{"ru", " \u00A0\t"}}, "ru", "Встроенное", "Встроенное"},
        {Titles{{"ru", " \u00A0\t"}}, "ru", none, "close_three"},
        {Titles{{"en", " Close three "}}, "kk", "", ""},
        {Titles{{"en", " Close three "}}, "kk", none, "Close three"},
        {std::nullopt, "ru", "Встроенное", "Встроенное"},
        {Titles{}, "ru", none, "close_three"},
        {Titles{{"ru", "\n"}}, "ru", "Встроенное", "\n"},
        {Titles{{"en", "Close three"}}, "en-GB", none, "Close three"},
        {Titles{{"en", "Close three"}, {"ru", "Закрыть"}}, "en-GB", "Встроенное", "Встроенное"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dailyTitled(c.title).displayTitle(c.locale, c.builtIn), c.shown) << c.locale;
}

TEST(DailiesJson, TitlesAreOptionalButMustBeTexts)
{
    const QJsonObject daily = objectOf(R"({"id":"no_overdue","scope":"user","progress":0,"goal":1,"reward":3,)"
                                       R"("done":false,"claimed":false})");
    const Dailies day = Dailies::fromJson(QJsonObject{{"day", "2024-05-01"}, {"items", QJsonArray{daily}}});
    EXPECT_EQ(day.items.first().title, std::nullopt);
    EXPECT_EQ(text(day.toJson().toObject().value("items").toArray().first()), text(daily));
    EXPECT_EQ(failureOf<Daily>(with(daily, "title", objectOf(R"({"ru":1})"))), "typeMismatch at title.ru");
    EXPECT_EQ(failureOf<Dailies>(QJsonObject{{"day", "2024-05-01"}, {"items", QJsonArray{with(daily, "claimed", QJsonValue::Undefined)}}}),
              "keyNotFound at items.Index 0.claimed");
}

TEST(ActivityEntryJson, SpaceIdIsRequiredByIsNot)
{
    const QJsonObject entry = objectOf(R"({"key":"k1","kind":"done","itemId":"i1","title":"Полить","spaceId":"s1",)"
                                       R"("at":"2024-05-01T09:00:00.000Z"})");
    const ActivityEntry read = ActivityEntry::fromJson(entry);
    EXPECT_EQ(read.by, std::nullopt);
    EXPECT_EQ(text(read.toJson()), text(entry));
    EXPECT_EQ(failureOf<ActivityEntry>(with(entry, "spaceId", QJsonValue::Undefined)), "keyNotFound at spaceId");

    // The name in by is left out of the identity but not out of equality: the two entries share an
    // id and still differ.
    const ActivityEntry other = ActivityEntry::fromJson(with(entry, "by", "Алия"));
    EXPECT_EQ(other.id(), read.id());
    EXPECT_NE(other, read);
}

TEST(GuideStateJson, OneUnknownStatusFailsTheGuide)
{
    const QJsonObject story = objectOf(R"({"id":"g1","title":"Первые шаги","description":"…","reward":10,)"
                                       R"("status":"ready","steps":[{"text":"Создать задачу","goal":1,"progress":1,"done":true}]})");
    const GuideState guide = GuideState::fromJson(QJsonObject{{"enabled", true}, {"stories", QJsonArray{story}}});
    EXPECT_EQ(guide.stories.first().status, GuideStory::Status::ready);
    EXPECT_EQ(GuideState::fromJson(guide.toJson()), guide);
    EXPECT_EQ(text(guide.stories.first().toJson()), text(story));
    EXPECT_EQ(failureOf<GuideState>(QJsonObject{{"enabled", true}, {"stories", QJsonArray{with(story, "status", "paused")}}}),
              "dataCorrupted at stories.Index 0.status");
}

}  // namespace daily_test
