/*
 * Checks how the assistant's suggestions become changes to items. A draft turns into a new item, a
 * moved due date carries other times with it, and an edit is compared with its candidate to give a
 * plan of what to change. For fields that can be emptied a plan tells unchanged, cleared and set
 * apart, and the cases check which of these came out. The fixed times are in UTC, so comparing
 * them does not depend on the machine's zone.
 */
#include "ZazorKit/assistant/AssistantApply.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace assistant_apply_test {

using Components::Schemas::AiDraft;
using Candidate = AssistantApply::Candidate;
using Step = Candidate::StepsPayloadPayload;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QDateTime utc(int hour, int minute = 0)
{
    return QDateTime(QDate(2025, 3, 14), QTime(hour, minute), QTimeZone::utc());
}

// The item the plans are made against. Its space, its one finished step and its occurrence each
// matter to a case below: moving to the same space, matching done steps and skipping.
Candidate candidate()
{
    Candidate c;
    c.id = QStringLiteral("i1");
    c.title = u("Отчёт");
    c.spaceId = QStringLiteral("home");
    c.status = Candidate::StatusPayload::open;
    c.steps = {Step{u("s1"), u("Купить молоко"), false}, Step{u("s2"), u("Позвонить маме"), false},
               Step{u("s3"), u("Молоко вчерашнее"), true}};
    c.occurrence = u("2025-03-14T09:00:00.000Z");
    return c;
}

TEST(AssistantApplyTest, NewItemFromADraft)
{
    AiDraft draft;
    draft.title = u("  Хлеб ");
    draft.due = u("2025-03-14T10:00:00Z");
    draft.startAt = u("2025-03-14T09:00:00.500Z");
    // The blank step is dropped, so one step is left of the two.
    draft.steps = QList<QString>{u(" "), u(" Чёрный ")};
    draft.important = false;
    draft.forFund = true;
    SyncMutations::NewItem item = AssistantApply::newItem(draft, QStringLiteral("home"));
    EXPECT_EQ(item.title, u("Хлеб"));
    EXPECT_EQ(item.dueAt, utc(10));
    EXPECT_EQ(item.startAt, QDateTime(QDate(2025, 3, 14), QTime(9, 0, 0, 500), QTimeZone::utc()));
    ASSERT_TRUE(item.steps);
    EXPECT_EQ(item.steps->size(), 1);
    EXPECT_FALSE(item.important);
    EXPECT_EQ(item.forFund, true);

    // With both a due date and a schedule the item keeps the schedule and gives up the start.
    // Without the due date it gets neither, as the last check shows.
    draft.schedule = Components::Schemas::Schedule::fromJson(
        QJsonObject{{u("slots"), QJsonArray{QJsonObject{{u("start"), u("09:00")}, {u("end"), u("10:00")}}}},
                    {u("timeZone"), u("UTC")}});
    item = AssistantApply::newItem(draft, QStringLiteral("home"));
    EXPECT_TRUE(item.schedule);
    EXPECT_FALSE(item.startAt);
    draft.due.reset();
    item = AssistantApply::newItem(draft, QStringLiteral("home"));
    EXPECT_FALSE(item.schedule || item.startAt);
}

TEST(AssistantApplyTest, MovingTheDueDateMovesTheOtherTimes)
{
    SyncMutations::NewItem item(QStringLiteral("home"), u("x"), utc(10));
    item.startAt = utc(9);
    item.remindAt = utc(9, 30);
    // The due date moves from 10:00 to 12:00, so start and reminder move by the same two hours,
    // from 9:00 to 11:00 and from 9:30 to 11:30.
    const SyncMutations::NewItem moved = AssistantApply::changingDue(item, utc(12));
    EXPECT_EQ(moved.startAt, utc(11));
    EXPECT_EQ(moved.remindAt, utc(11, 30));
    // Clearing gives no distance to move by: the start goes with the due date, while the reminder
    // keeps its time.
    const SyncMutations::NewItem cleared = AssistantApply::changingDue(item, std::nullopt);
    EXPECT_FALSE(cleared.startAt || cleared.dueAt);
    EXPECT_EQ(cleared.remindAt, utc(9, 30));

    AiDraft draft;
    draft.title = u("x");
    draft.due = u("2025-03-14T10:00:00Z");
    draft.remindAt = u("2025-03-14T09:30:00Z");
    draft.recurrence = AssistantApply::payload(Recurrence());
    EXPECT_EQ(AssistantApply::changingDue(draft, utc(12)).remindAt, u("2025-03-14T11:30:00Z"));
    // A draft loses its repeat along with the due date, but its reminder stays.
    const AiDraft none = AssistantApply::changingDue(draft, std::nullopt);
    EXPECT_FALSE(none.due || none.recurrence);
    EXPECT_EQ(none.remindAt, u("2025-03-14T09:30:00Z"));
}

// A rule that skips missed times takes the system's zone when it is read, and one that leaves them
// overdue gets none. A missing interval becomes 1.
TEST(AssistantApplyTest, DraftRepeatTakesTheLocalZoneOnlyWhenItForgives)
{
    AiDraft::RecurrencePayload payload;
    payload.freq = AiDraft::RecurrencePayload::FreqPayload::weekly;
    payload.missed = AiDraft::RecurrencePayload::MissedPayload::skip;
    const Recurrence forgiving = AssistantApply::recurrence(payload);
    EXPECT_EQ(forgiving.interval, 1);
    EXPECT_EQ(forgiving.tz, QString::fromUtf8(QTimeZone::systemTimeZone().id()));
    payload.missed = AiDraft::RecurrencePayload::MissedPayload::overdue;
    EXPECT_FALSE(AssistantApply::recurrence(payload).tz);
    EXPECT_EQ(AssistantApply::payload(forgiving).missed, AiDraft::RecurrencePayload::MissedPayload::skip);
}

// One row per kind of change: the edit's changes as JSON and what the plan
// must say.
TEST(AssistantApplyTest, PlansForEditCandidates)
{
    struct Row {
        const char* name;
        QJsonObject changes;
        std::function<void(const AssistantApply::EditPlan&)> check;
    };
    const QList<Row> rows{
        {"rename", {{u("title"), u("  Квартальный отчёт ")}},
         [](const auto& plan) { EXPECT_EQ(plan.fields.title, u("Квартальный отчёт")); }},
        {"blank title", {{u("title"), u("  ")}}, [](const auto& plan) { EXPECT_TRUE(plan.fields.isEmpty()); }},
        {"move", {{u("place"), QJsonObject{{u("heard"), u("работа")}, {u("spaceId"), u("work")}}}},
         [](const auto& plan) { EXPECT_EQ(plan.fields.spaceId, u("work")); }},
        {"move to the same space", {{u("place"), QJsonObject{{u("heard"), u("дом")}, {u("spaceId"), u("home")}}}},
         [](const auto& plan) { EXPECT_FALSE(plan.fields.spaceId); }},
        {"due", {{u("due"), u("2025-03-15T10:00:00.000Z")}, {u("remindAt"), QJsonValue()}},
         [](const auto& plan) {
             EXPECT_EQ(plan.fields.dueAt, Patch<QDateTime>::set(QDateTime(QDate(2025, 3, 15), QTime(10, 0), QTimeZone::utc())));
             // A null in the JSON clears the field, while a key that is not there leaves it
             // unchanged.
             EXPECT_TRUE(plan.fields.remindAt.isClear());
             EXPECT_TRUE(plan.fields.startAt.isUnchanged());
         }},
        {"repeat", {{u("recurrence"), QJsonObject{{u("freq"), u("daily")}}}},
         [](const auto& plan) { EXPECT_EQ(plan.fields.recurrence.value()->freq, Recurrence::Freq::daily); }},
        {"repeat cleared", {{u("recurrence"), QJsonValue()}},
         [](const auto& plan) { EXPECT_TRUE(plan.fields.recurrence.isClear()); }},
        {"patch without a rule", {{u("recurrencePatch"), QJsonObject{{u("interval"), 3}}}},
         [](const auto& plan) { EXPECT_TRUE(plan.fields.recurrence.isUnchanged()); }},
        {"steps",
         {{u("addSteps"), QJsonArray{u(" Взять зонт "), u("  ")}},
          {u("doneSteps"), QJsonArray{u("молоко куплено"), u("купила молоко"), u("вчерашнее"), u("и на")}}},
         [](const auto& plan) {
             EXPECT_EQ(plan.addSteps, QList<QString>{u("Взять зонт")});
             // The first phrase matches s1, and the second cannot add it a second time. The third
             // has a word of s3, but that step is already done, and the last phrase matches no
             // step.
             EXPECT_EQ(plan.doneStepIds, QList<QString>{u("s1")}) << "done steps are never matched again";
         }},
        {"delete", {{u("delete"), true}}, [](const auto& plan) { EXPECT_TRUE(plan.remove); }},
        {"done and skip", {{u("done"), true}, {u("skip"), true}},
         [](const auto& plan) {
             // Completion wins over skipping when an edit asks for both.
             EXPECT_EQ(plan.complete, true);
             EXPECT_FALSE(plan.skip);
         }},
        {"skip", {{u("skip"), true}},
         [](const auto& plan) { EXPECT_EQ(plan.skip, QDateTime(QDate(2025, 3, 14), QTime(9, 0), QTimeZone::utc())); }},
        {"notes", {{u("addNotes"), u(" купить ещё ")}},
         [](const auto& plan) { EXPECT_EQ(plan.fields.notes.value(), u("купить ещё")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AssistantEdit edit;
        edit.changes = AssistantEdit::Changes::fromJson(row.changes);
        row.check(AssistantApply::plan(edit, candidate()));
    }
}

TEST(AssistantApplyTest, PlanEdgesOfCompletionRepeatAndNotes)
{
    AssistantEdit edit;
    Candidate done = candidate();
    done.status = Candidate::StatusPayload::archived;
    edit.changes.done = true;
    // The item is archived, so done true asks for nothing more. done false still gives an explicit
    // false and not an empty value.
    EXPECT_FALSE(AssistantApply::plan(edit, done).complete);
    edit.changes.done = false;
    EXPECT_EQ(AssistantApply::plan(edit, done).complete, false);

    AssistantEdit repeat;
    repeat.changes = AssistantEdit::Changes::fromJson(QJsonObject{
        {u("recurrence"), QJsonObject{{u("freq"), u("weekly")}}}, {u("recurrencePatch"), QJsonObject{{u("interval"), 3}}}});
    // With no rule on the item the patch has nothing to change, and the new rule comes with
    // interval 1. Once the item repeats, the patch applies and gives 3.
    EXPECT_EQ(AssistantApply::plan(repeat, candidate()).fields.recurrence.value()->interval, 1);
    Candidate repeating = candidate();
    repeating.recurrence = Components::Schemas::Recurrence::fromJson(QJsonObject{{u("freq"), u("weekly")}, {u("interval"), 1}});
    EXPECT_EQ(AssistantApply::plan(repeat, repeating).fields.recurrence.value()->interval, 3);

    Candidate noted = candidate();
    // One character short of the 4000 limit, so the added text is cut and the total stops at 4000.
    noted.notes = QString(3999, QLatin1Char('n'));
    AssistantEdit notes;
    notes.changes.addNotes = u("добавка");
    EXPECT_EQ(AssistantApply::plan(notes, noted).fields.notes.value()->size(), 4000);

    AssistantApply::EditPlan a;
    a.attach = {{u("chat1"), u("f")}};
    AssistantApply::EditPlan b;
    b.attach = {{u("chat2"), u("f")}};
    b.fields.title = u("other");
    // These plans differ in title and in the first value of attach and still compare equal, so
    // comparing whole plans does not replace checks of single fields.
    EXPECT_EQ(a, b);
}

}  // namespace assistant_apply_test
