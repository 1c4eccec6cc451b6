/*
 * Checks the pieces that result cards are assembled from: dates, money and changes turned into
 * text, the wrapping chip row and the consent card. The text tests mostly parse a JSON literal or
 * build a date, call a static function and compare its answer with a fixed string. Those strings
 * depend on two things kept apart: the interface language, set to English by the fixture, and the
 * locale handed to each date function. The last two tests build real widgets and drive them
 * through layout geometry, clicks and an outcome the test resolves by hand.
 */
#include "DozudOru/assistant/cards/ChipLabel.h"
#include "DozudOru/assistant/cards/FlowChips.h"
#include "DozudOru/assistant/cards/ModerationConsentCard.h"
#include "DozudOru/assistant/cards/ResultCardDates.h"
#include "DozudOru/assistant/cards/ResultCardTexts.h"
#include "ZazorKit/finance/AssistantMoney.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

#include <QtCore/QJsonArray>

#include <gtest/gtest.h>

namespace result_card_parts_test {

// Text that is not a JSON object turns into an empty object here, so a slip in a literal shows up
// as absent fields in T and not as a parse error.
template <class T> T parsed(const char* json)
{
    return T::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

class ResultCardParts : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

// A Thursday morning, seen from UTC+5 with weeks starting on Monday.
const QDateTime now(QDate(2026, 3, 12), QTime(5, 0), Qt::UTC);
// The 2 is Monday, counted from Sunday as 1. The fixed moment, 05:00 UTC, is 10:00 on Thursday
// here, so "this week" in the tests below runs from 9 to 15 March 2026.
const Calendar plusFive(QTimeZone(5 * 3600), 2);

TEST_F(ResultCardParts, DateTextsAreUtcAndReadBack)
{
    // 23:59:59 at UTC+5 is 18:59:59 UTC, which is the text expected next. Reading it back compares
    // equal although the zones differ, because QDateTime equality compares moments.
    const QDateTime endOfDay(QDate(2026, 3, 14), QTime(23, 59, 59), QTimeZone(5 * 3600));
    EXPECT_EQ(ResultCardDates::isoDateTimeStyle(endOfDay), QStringLiteral("2026-03-14T18:59:59Z"));
    EXPECT_EQ(ResultCardDates::isoDate(ResultCardDates::isoDateTimeStyle(endOfDay)), endOfDay);

    const QDateTime utc(QDate(2026, 3, 14), QTime(18, 59, 59), Qt::UTC);
    // A date is read when it carries a zone, as Z or as an offset, with or without milliseconds.
    // Without a zone the moment would be ambiguous, so the answer is nullopt, as it is for a bare
    // date, empty text, free words and an impossible month or day.
    const struct {
        const char* text;
        std::optional<QDateTime> read;
    } rows[] = {
        {"2026-03-14T18:59:59Z", utc},
        {"2026-03-14T18:59:59.250Z", utc.addMSecs(250)},
        {"2026-03-14T23:59:59+05:00", utc},
        {"2026-03-14T23:59:59.250+05:00", utc.addMSecs(250)},
        {"2026-03-14T18:59:59", std::nullopt},
        {"2026-03-14T18:59:59.250", std::nullopt},
        {"2026-03-14", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
        {"14.03.2026 18:00", std::nullopt},
        {"2026-13-40T18:59:59Z", std::nullopt},
    };
    for (const auto& row : rows) {
        const std::optional<QDateTime> read = ResultCardDates::isoDate(QString::fromUtf8(row.text));
        EXPECT_EQ(read, row.read) << row.text;
        // The equality above would also hold for a result in another zone, so the UTC form has to
        // be checked separately.
        if (read) {
            EXPECT_EQ(read->timeSpec(), Qt::UTC) << row.text;
        }
    }
}

// The locale's own forms and order: an English interface on a British
// system writes the day first and a 24-hour clock.
TEST_F(ResultCardParts, DueTextsInTheLocalesOwnForms)
{
    struct Row {
        const char* name;
        QDateTime due;
        QString american;
        QString british;
        QString russian;
    };
    const QTimeZone zone(5 * 3600);
    const QList<Row> rows{
        {"end of a day this week", QDateTime(QDate(2026, 3, 14), QTime(23, 59), zone), "Saturday", "Saturday",
         "суббота"},
        {"a time this week", QDateTime(QDate(2026, 3, 13), QTime(9, 0), zone), u"Fri 9:00\u202FAM"_qs, "Fri 09:00",
         "пт 09:00"},
        {"end of a day in three weeks", QDateTime(QDate(2026, 4, 2), QTime(23, 59), zone), "Apr 2", "2 Apr",
         "2 апр."},
        {"a time next month", QDateTime(QDate(2026, 4, 20), QTime(18, 30), zone), u"Apr 20, 6:30\u202FPM"_qs, "20 Apr, 18:30",
         "20 апр., 18:30"},
        {"this week's number a year ago", QDateTime(QDate(2025, 3, 13), QTime(23, 59), zone), "Mar 13", "13 Mar",
         "13 мар."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ResultCardDates::dueText(row.due, now, plusFive, QLocale(QStringLiteral("en_US"))), row.american);
        EXPECT_EQ(ResultCardDates::dueText(row.due, now, plusFive, QLocale(QStringLiteral("en_GB"))), row.british);
        EXPECT_EQ(ResultCardDates::dueText(row.due, now, plusFive, QLocale(QStringLiteral("ru"))), row.russian);
    }
}

// A goal card's dates as the desktop's locale writes them: the due moment
// with its year and time, the reached day with its year.
TEST_F(ResultCardParts, AGoalCardsDatesFollowTheDesktopsLocale)
{
    const auto goal = parsed<Components::Schemas::AiModuleAction>(
        R"({"id":"g1","module":"goal","action":"update","spaceId":"s1","title":"Run",)"
        R"("dueAt":"2026-03-20T12:00:00Z","goalStatus":"reached","reachedAt":"2026-03-25T12:00:00Z"})");
    // The due text is compared by its start because the time after it depends on the zone, which
    // moduleLines() is not given. Noon UTC keeps the same calendar day from UTC-12 to just under
    // UTC+12, so the dates themselves hold on most machines.
    const struct {
        QLocale locale;
        QString due;
        QString reached;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Mar 20, 2026, ", "Mar 25, 2026"},
        {QLocale(QLocale::Russian, QLocale::Russia), "20 мар. 2026 г., ", "25 мар. 2026 г."},
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (const ResultCardTexts::ModuleLine& line : ResultCardTexts::moduleLines(goal, c.locale))
            lines.append(line.text);
        // Stops the test before at(0) and at(2) could reach past the end of a shorter list. The
        // line between them is the goal's status.
        ASSERT_EQ(lines.size(), 3) << lines.join(" | ").toStdString();
        EXPECT_TRUE(lines.at(0).startsWith(c.due)) << lines.at(0).toStdString();
        EXPECT_EQ(lines.at(2), c.reached);
    }
}

TEST_F(ResultCardParts, TypedAmountsMergeIntoMinorUnits)
{
    struct Row {
        const char* money;
        QString typed;
        std::optional<QString> amount;
    };
    const char* noAmount = R"({"kind":"expense","status":"planned","asset":"KZT"})";
    // Typed text is read with a comma or a point as the decimal mark, and spaces are ignored: "1
    // 500,5" is 1500.5, times 100 gives 150050. Three digits after the mark, zero, words and empty
    // text give no amount. An unfamiliar but well-formed code such as XYZ still counts in
    // hundredths, while "bad" yields nothing. An amount that came with the proposal wins over the
    // typed one, so 700 stays 700 when 9 is typed.
    const QList<Row> rows{
        {noAmount, QStringLiteral("1 500,5"), QStringLiteral("150050")},
        {noAmount, QStringLiteral(" 12.3 "), QStringLiteral("1230")},
        {noAmount, QStringLiteral("0"), std::nullopt},
        {noAmount, QStringLiteral("letters"), std::nullopt},
        {noAmount, QStringLiteral("1,234"), std::nullopt},
        {noAmount, QString(), std::nullopt},
        {R"({"kind":"expense","status":"planned","asset":"XYZ"})", QStringLiteral("5"), QStringLiteral("500")},
        {R"({"kind":"expense","status":"planned","asset":"bad"})", QStringLiteral("5"), std::nullopt},
        {R"({"kind":"expense","status":"actual","asset":"KZT","amount":"700"})", QStringLiteral("9"), QStringLiteral("700")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        const auto money = parsed<Components::Schemas::AiMoney>(row.money);
        EXPECT_EQ(AssistantMoney::merged(money, row.typed).amount, row.amount);
    }
}

TEST_F(ResultCardParts, MoneyBoxLines)
{
    // Amounts are in minor units: 150000 becomes 1,500, the 500000 left becomes 5,000 and the
    // 20000 a day becomes 200. The tilde marks a planned sum as approximate.
    const auto planned = parsed<Components::Schemas::AiMoney>(
        R"({"kind":"expense","status":"planned","asset":"KZT","amount":"150000","categoryName":"Food",
            "budget":{"name":"Home","asset":"KZT","left":"500000","perDay":"20000"}})");
    EXPECT_EQ(ResultCardTexts::moneySummary(planned), QStringLiteral("Plan · ~1,500 ₸ · new category “Food”"));
    EXPECT_EQ(ResultCardTexts::budgetLine(planned), QStringLiteral("Home: 5,000 ₸ left, ≈ 200 ₸ a day"));
    // Only the status, the category and the finance-only flag differ from the plan above, so the
    // lost tilde and the new opening words come from them and not from the amount.
    auto actual = planned;
    actual.status = Components::Schemas::AiMoney::StatusPayload::actual;
    actual.categoryName.reset();
    actual.only = true;
    EXPECT_EQ(ResultCardTexts::moneySummary(actual), QStringLiteral("Finance only, no task · 1,500 ₸"));
}

// The card describes ten kinds of change, in a fixed order; reminders, a set
// repeat rule, slots, the fund, assignees and a false "important" give no
// line, and the steps to mark are named as the edit asks.
TEST_F(ResultCardParts, EditChangeLines)
{
    struct Row {
        const char* edit;
        QStringList lines;
    };
    // With no islands known, a place whose spaceId is "gone" cannot be found and reads as "no such
    // island".
    const QList<Space> none;
    // An explicit null differs from an absent key: a null due or recurrence gives a removal line,
    // though a null remindAt gives none. The second row shows the fixed order, with the note ahead
    // of "Reopen", and that an empty addNotes still counts as present. In the last row "pack the
    // tent" is listed even though the candidate has no such step.
    const QList<Row> rows{
        {R"({"changes":{"title":"New","due":null,"recurrence":null}})", {"Title: New", "Remove due date", "No repeat"}},
        {R"({"changes":{"done":false,"important":false,"addNotes":""}})", {"Add to note: ", "Reopen"}},
        {R"({"changes":{"addSteps":["a","b"],"done":true,"important":true}})", {"Add: a, b", "Mark as done", "Important"}},
        {R"({"changes":{"place":{"heard":"dacha","spaceId":"gone"}}})", {"Heard “dacha” — no such island"}},
        {R"({"changes":{"attachFiles":[{"chatId":"c","fileId":"f","name":"a.pdf"}],"skip":true}})", {"Attach: a.pdf"}},
        {R"({"changes":{"remindAt":null,"schedule":null,"forFund":true}})", {}},
        {R"({"changes":{"forFund":false,"recurrence":{"freq":"daily"},"remindAt":"2026-03-14T09:00:00Z",
                        "schedule":{"slots":[{"start":"09:00","end":"10:00"}],"timeZone":"UTC"}}})",
         {}},
        {R"({"changes":{"assignees":[{"kind":"user","id":"u1"},{"kind":"person","id":"p9"}]}})", {}},
        {R"({"candidates":[{"id":"i1","title":"Trip","spaceId":"s","status":"open",
                             "steps":[{"id":"s1","title":"Buy tickets","done":false}]}],
             "chosen":["i1"],"changes":{"doneSteps":["buy tickets","pack the tent"]}})",
         {"Mark steps: buy tickets, pack the tent"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        // The rows hold just the part they are about. The target and empty lists are filled in
        // here, and a list that a row brings itself is kept, which the row with steps to mark
        // relies on.
        QJsonObject edit = QJsonDocument::fromJson(QByteArray(row.edit)).object();
        edit.insert(QStringLiteral("target"), QStringLiteral("t"));
        for (const char* list : {"candidates", "chosen"})
            if (!edit.contains(QLatin1String(list)))
                edit.insert(QLatin1String(list), QJsonArray());
        EXPECT_EQ(ResultCardTexts::changeLines(AssistantEdit::fromJson(edit), none), row.lines);
    }
}

TEST_F(ResultCardParts, PersonChangeDescriptions)
{
    struct Row {
        const char* change;
        QString text;
    };
    // The visibility part depends on who is described: with no audience given, your own change
    // says it is visible only to you, while Vera's says nothing. 13:00 UTC is 18:00 at UTC+5 on
    // the next day, hence "tomorrow 6:00 PM". An unreadable "until" drops that part and leaves the
    // rest of the line.
    const QList<Row> rows{
        {R"({"who":{"kind":"user","id":"u","name":"Me","me":true},"mode":"gym","mood":"tired"})",
         "You: Gym · Tired · visible only to you"},
        {R"({"who":{"kind":"user","id":"u","name":"Me","me":true},"mood":"good","seenBy":["Family","Work"]})",
         "You: Good day · visible to: Family, Work"},
        {R"({"who":{"kind":"person","id":"p","name":"Ali"},"circleId":"k","mode":"sleep","everyone":true,
            "until":"2026-03-13T13:00:00Z"})",
         "Ali: Sleep · visible to the circle · until tomorrow 6:00 PM"},
        {R"({"who":{"kind":"user","id":"v","name":"Vera"},"mode":"work","until":"not a date"})", "Vera: Work"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        EXPECT_EQ(ResultCardTexts::personChangeText(parsed<Components::Schemas::AiPersonChange>(row.change), now,
                                                    plusFive, QLocale(QStringLiteral("en"))),
                  row.text);
    }
    // The time and month follow the system's locale, not the interface's language.
    const QLocale british(QStringLiteral("en_GB"));
    // Three distances give three forms: the next day is "tomorrow" with a time, eight days ahead a
    // date with a time, and the same day the time alone. The word "tomorrow" stays English because
    // it comes from the interface language.
    EXPECT_EQ(ResultCardTexts::untilText(QDateTime(QDate(2026, 3, 13), QTime(18, 0), plusFive.timeZone()), now,
                                         plusFive, british),
              QStringLiteral("tomorrow 18:00"));
    EXPECT_EQ(ResultCardTexts::untilText(QDateTime(QDate(2026, 3, 20), QTime(18, 0), plusFive.timeZone()), now,
                                         plusFive, british),
              QStringLiteral("20 Mar 18:00"));
    EXPECT_EQ(ResultCardTexts::untilText(QDateTime(QDate(2026, 3, 12), QTime(18, 0), plusFive.timeZone()), now,
                                         plusFive, QLocale(QStringLiteral("de_DE"))),
              QStringLiteral("18:00"));
}

TEST_F(ResultCardParts, ChipsWrapWhereTheWidthEnds)
{
    // "Anna" is given twice with the same colour and yields one chip, so five entries become four.
    const QList<Chip> chips{{"Friday", Qt::red}, {"Anna", Qt::green}, {"Home", Qt::blue}, {"check", Qt::yellow},
                            {"Anna", Qt::green}};
    FlowChips flow(chips);
    EXPECT_EQ(flow.chips().size(), 4);
    const QList<ChipLabel*> labels = flow.findChildren<ChipLabel*>();
    ASSERT_EQ(labels.size(), 4);
    // Adds a gap of 6 after each label, the last included, which is 6 more than the row needs. All
    // four therefore fit on one line.
    int wide = 0;
    for (ChipLabel* label : labels)
        wide += label->sizeHint().width() + 6;
    flow.layout()->setGeometry(QRect(0, 0, wide, 100));
    for (ChipLabel* label : labels)
        EXPECT_EQ(label->y(), 0);
    // Taking away the last label's width leaves room for the first three but not for the fourth,
    // which moves to the next row. That row starts at x 0, one label height plus the gap of 6
    // further down.
    flow.layout()->setGeometry(QRect(0, 0, wide - labels.last()->sizeHint().width(), 100));
    EXPECT_EQ(labels.at(2)->y(), 0);
    EXPECT_EQ(labels.last()->x(), 0);
    EXPECT_EQ(labels.last()->y(), labels.first()->sizeHint().height() + 6);
}

TEST_F(ResultCardParts, ConsentCardWaitsForItsAgreeAction)
{
    // Declared before the card because the card's action holds references to it and the counter.
    // It must be filled before each click, since the action dereferences it.
    std::optional<SharedOutcome<bool>> answer;
    int calls = 0;
    ModerationConsentCard card([&]() -> QCoro::Task<bool> {
        ++calls;
        // The copy lives in the coroutine's frame and shares its outcome with the optional, so
        // resolving through the optional wakes this await, and putting a fresh outcome there later
        // leaves it alone.
        const SharedOutcome<bool> waiting = *answer;
        co_return co_await waiting;
    });
    auto* agree = card.findChild<QPushButton*>(QStringLiteral("assistant.moderationConsent.agree"));
    ASSERT_NE(agree, nullptr);

    answer = SharedOutcome<bool>();
    QTest::mouseClick(agree, Qt::LeftButton);
    EXPECT_FALSE(agree->isEnabled());
    // A disabled button drops clicks by itself, so press() is called directly to show that the
    // card also ignores a second request while one is waiting. The count stays at 1.
    card.press();
    // The checks follow without running the event loop, so the card must take the answer inside
    // resolve(). A refusal gives the button back and leaves the card not agreed.
    answer->resolve(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(agree->isEnabled());
    EXPECT_FALSE(card.agreed());

    answer = SharedOutcome<bool>();
    QTest::mouseClick(agree, Qt::LeftButton);
    answer->resolve(true);
    EXPECT_TRUE(card.agreed());
    // isHidden() is asked because the card is never shown: isVisible() would be false for both
    // widgets and prove nothing.
    EXPECT_TRUE(agree->isHidden());
    EXPECT_FALSE(card.findChild<QLabel*>(QStringLiteral("assistant.moderationConsent.accepted"))->isHidden());
}

}  // namespace result_card_parts_test
