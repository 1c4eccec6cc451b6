/*
 * Feeds dictated phrases in Russian and English to VoiceDrafts::parse and compares the drafts that
 * come back: their number, order, titles, due times and whether they repeat. The clock and the
 * time zone are fixed and passed in, so words such as "завтра" give the same instant on each run.
 */
#include "ZazorKit/voice/VoiceDrafts.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace voice_drafts_test {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

const Calendar moscow{QTimeZone("Europe/Moscow")};
const QDateTime now(QDate(2025, 3, 14), QTime(6, 30), QTimeZone::utc());  // Friday 09:30 in Moscow

QDateTime at(int day, int hour, int minute)
{
    // Reads the time as Moscow wall time, three hours ahead of UTC: at(15, 10, 0) is 07:00 UTC.
    // The day must lie in March 2025, the month of the fixed clock.
    return *moscow.instant(QDate(2025, 3, day), hour, minute);
}

// A case that gives just a title also demands that the draft has no due time and no repeat.
struct Expected {
    const char* title;
    std::optional<QDateTime> due = std::nullopt;
    bool repeats = false;
};

TEST(VoiceDraftsTest, DictationSplitsIntoDrafts)
{
    struct Case {
        const char* text;
        QList<Expected> drafts;
    };
    // Some rows guard against cutting too much: "Значительно" keeps its first letters although
    // they spell "значит", and the dot in 3.5 ends no sentence. A daily repeat without an hour
    // falls due at 23:59 today. Habits, questions and text with nothing to do give an empty list.
    const QList<Case> cases{
        {"Купить хлеб, а потом забрать посылку", {{"Купить хлеб"}, {"Забрать посылку"}}},
        {"Ну короче надо купить хлеб.", {{"Купить хлеб"}}},
        {"Во-первых, купить молоко. Во-вторых, вынести мусор", {{"Купить молоко"}, {"Вынести мусор"}}},
        {"Напомните мне про встречу", {{"Встречу"}}},
        {"купить хлеб, а потом забрать посылку. Завтра в 10 позвонить маме",
         {{"Купить хлеб"}, {"Забрать посылку"}, {"Позвонить маме", at(15, 10, 0)}}},
        {"Значительно сократить расходы", {{"Значительно сократить расходы"}}},
        {"Также купить соль\nпозвонить в банк", {{"Купить соль"}, {"Позвонить в банк"}}},
        {"Выпить 3.5 литра воды каждый день", {{"Выпить 3.5 литра воды", at(14, 23, 59), true}}},
        {"buy milk tomorrow at 9. call mom", {{"Buy milk", at(15, 9, 0)}, {"Call mom"}}},
        {"Хочу завести привычку бегать по утрам", {}},
        {"Создай задачу: поставить цель на месяц", {{"Создай задачу: поставить цель на месяц"}}},
        {"Что ты умеешь?", {}},
        {"", {}},
        {" ... , - ", {}},
        {"a", {}},
    };
    for (const Case& c : cases) {
        const QList<VoiceDrafts::Draft> drafts = VoiceDrafts::parse(u(c.text), now, moscow);
        // Stops before the loop indexes both lists, which need equal lengths.
        ASSERT_EQ(drafts.size(), c.drafts.size()) << c.text;
        for (qsizetype i = 0; i < drafts.size(); ++i) {
            EXPECT_EQ(drafts.at(i).title, u(c.drafts.at(i).title)) << c.text;
            EXPECT_EQ(drafts.at(i).due, c.drafts.at(i).due) << c.text;
            EXPECT_EQ(drafts.at(i).recurrence.has_value(), c.drafts.at(i).repeats) << c.text;
            EXPECT_FALSE(drafts.at(i).details);
        }
    }
}

TEST(VoiceDraftsTest, SourceIsTheCleanedFragment)
{
    const QList<VoiceDrafts::Draft> drafts = VoiceDrafts::parse(u("Купить хлеб, а потом забрать посылку"), now, moscow);
    ASSERT_EQ(drafts.size(), 2);
    EXPECT_EQ(drafts.at(0).source, u("Купить хлеб"));
    // The connecting words are gone, but the small first letter stays; the title alone is
    // capitalised.
    EXPECT_EQ(drafts.at(1).source, u("забрать посылку"));
}

}  // namespace voice_drafts_test
