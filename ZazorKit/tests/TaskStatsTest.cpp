/*
 * Checks what the assistant is told about tasks: a short summary, a pick of tasks for a question,
 * and a prompt block that has to fit a size budget. The moment and calendar are passed in rather
 * than read from the clock, so day boundaries are fixed. Summary and pick share their treatment of
 * missing dates: an undated task is not overdue, and a finished one without a completion date is
 * not recent. The prompt ranks tasks against the question before it cuts.
 */
#include "ZazorKit/assistant/LocalTaskContext.h"
#include "ZazorKit/assistant/TaskPick.h"
#include "ZazorKit/assistant/TaskStats.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace task_stats_test {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

const Calendar utc = Calendar::utc();
// Noon leaves room on both sides of the moment within the same day, which the tasks due at 8:00
// rely on.
const QDateTime now(QDate(2025, 3, 14), QTime(12, 0), QTimeZone::utc());

// The id is also the title, so expected texts can name tasks by id. The creation date counts back
// from the fixed moment and matters for undated tasks, which the summary lists once they are old
// enough.
Item task(const QString& id, std::optional<QDateTime> due = std::nullopt, int createdDaysAgo = 0)
{
    Item item;
    item.id = id;
    item.spaceId = QStringLiteral("home");
    item.title = id;
    item.dueAt = due;
    item.createdAt = now.addDays(-createdDaysAgo);
    return item;
}

TEST(TaskStatsTest, SummaryLines)
{
    // The lines for overdue and for long undated tasks appear only when they have something to
    // count.
    EXPECT_EQ(TaskStats::summary({}, now, utc), u("Открыто: 0\nСделано за 7 дней: 0"));
    QList<Item> items;
    for (int i = 7; i >= 1; --i)
        items.append(task(QStringLiteral("o%1").arg(i), now.addDays(-i)));
    // Due four hours before the moment but on the same day, so it is not overdue: the summary
    // counts 7, not 8.
    items.append(task(u("today8"), QDateTime(QDate(2025, 3, 14), QTime(8, 0), QTimeZone::utc())));
    // 15 and 13 days lie on either side of the two-week mark, so only the first is listed.
    items.append(task(u("old"), std::nullopt, 15));
    items.append(task(u("young"), std::nullopt, 13));
    Item done = task(u("done"));
    done.status = ItemStatus::done;
    // Exactly seven days back still falls within the window.
    done.completedAt = now.addDays(-7);
    items.append(done);
    Item archived = task(u("arch"));
    archived.status = ItemStatus::archived;
    items.append(archived);
    // The 11 open tasks are the seven late ones, today8, old, young and arch: what is not done is
    // counted. Of the seven late tasks only five are named.
    EXPECT_EQ(TaskStats::summary(items, now, utc),
              u("Открыто: 11\nСделано за 7 дней: 1\nПросрочено: 7 — «o7», «o6», «o5», «o4», «o3»\n"
                "Висят больше двух недель без срока: 1 — «old»"));
}

TEST(TaskStatsTest, PickingByKind)
{
    EXPECT_EQ(TaskPick::kind(u("что я сделал вчера")), TaskPick::Kind::done);
    EXPECT_EQ(TaskPick::kind(u("что на сегодня")), TaskPick::Kind::today);
    EXPECT_EQ(TaskPick::kind(u("планы на неделю")), TaskPick::Kind::week);
    // The text mentions both overdue and week; overdue wins.
    EXPECT_EQ(TaskPick::kind(u("что просрочено на этой неделе")), TaskPick::Kind::stuck);
    // A question with no word for a period or state falls back to the open tasks.
    EXPECT_EQ(TaskPick::kind(u("какие у меня дела")), TaskPick::Kind::open);

    const QList<Item> items{task(u("none")), task(u("tomorrow"), now.addDays(1)),
                            task(u("today8"), QDateTime(QDate(2025, 3, 14), QTime(8, 0), QTimeZone::utc())),
                            task(u("late"), now.addDays(-2))};
    const auto ids = [&](TaskPick::Kind kind, qsizetype limit = 10) {
        QStringList result;
        for (const Item& item : TaskPick::items(kind, items, now, utc, limit))
            result.append(item.id);
        return result;
    };
    EXPECT_EQ(ids(TaskPick::Kind::tomorrow), QStringList{u("tomorrow")});
    // Today also takes in what is already late, earliest due first.
    EXPECT_EQ(ids(TaskPick::Kind::today), (QStringList{u("late"), u("today8")}));
    EXPECT_EQ(ids(TaskPick::Kind::stuck), QStringList{u("late")});
    // The input order is none, tomorrow, today8, late, so this result can only come from sorting
    // by due date with the undated task last.
    EXPECT_EQ(ids(TaskPick::Kind::open), (QStringList{u("late"), u("today8"), u("tomorrow"), u("none")}));
    EXPECT_EQ(ids(TaskPick::Kind::open, 2).size(), 2);
    EXPECT_TRUE(ids(TaskPick::Kind::open, 0).isEmpty());
}

// A task without a due date is later than any date, 2038 and beyond
// included; one without a completion is earlier than any.
TEST(TaskStatsTest, UndatedTasksComeAfterEveryDateHoweverFar)
{
    const QDateTime far(QDate(2040, 6, 1), QTime(12, 0), QTimeZone::utc());
    QList<Item> items{task(u("none")), task(u("far"), far), task(u("farther"), far.addYears(100))};
    const auto ids = [&](TaskPick::Kind kind, const QDateTime& at) {
        QStringList result;
        for (const Item& item : TaskPick::items(kind, items, at, utc, 10))
            result.append(item.id);
        return result;
    };
    EXPECT_EQ(ids(TaskPick::Kind::open, now), (QStringList{u("far"), u("farther"), u("none")}));
    // Seen from 2041, the task of 2040 is overdue and the undated one is not.
    const QDateTime later = far.addYears(1);
    // Created in 2025 it would be years old by then, and the summary would gain the line for long
    // undated tasks.
    items[0].createdAt = later;
    EXPECT_EQ(ids(TaskPick::Kind::stuck, later), QStringList{u("far")});
    // The week also keeps the overdue task, while the one due in 2140 and the undated one stay
    // out.
    EXPECT_EQ(ids(TaskPick::Kind::week, later), QStringList{u("far")});
    EXPECT_EQ(TaskStats::summary(items, later, utc), u("Открыто: 3\nСделано за 7 дней: 0\nПросрочено: 1 — «far»"));

    Item done = task(u("done"));
    done.status = ItemStatus::done;
    done.completedAt = QDateTime(QDate(1800, 1, 1), QTime(0, 0), QTimeZone::utc());
    Item undated = done;
    undated.id = u("undated");
    undated.completedAt = std::nullopt;
    items = {undated, done};
    // Two days after the one completion, in 1800, only that task may be picked. If a missing
    // completion were replaced by a fixed date such as 1970, it would be later than this moment,
    // not earlier than any date.
    EXPECT_EQ(TaskPick::items(TaskPick::Kind::done, items, QDateTime(QDate(1800, 1, 3), QTime(0, 0), QTimeZone::utc()),
                              utc, 10)
                  .size(),
              1);
}

TEST(TaskStatsTest, TaskContextRanksCutsAndFitsTheBudget)
{
    const QList<LocalAssistant::Context::Place> places{{u("home"), u("Дом"), {}}};
    Item notes = task(u("b-notes"));
    // The match is 13 characters long, so the notes have 2213 in all, just over the 2200 that are
    // kept.
    notes.notes = u("купить молоко") + QString(2200, QLatin1Char('x'));
    Item title = task(u("c-title"));
    title.title = u("Купить молоко");
    Item doneTitle = task(u("a-done"));
    doneTitle.title = u("Купить молоко");
    doneTitle.status = ItemStatus::done;
    Item steps = task(u("d-steps"));
    QList<ItemStep> many;
    // One step more than the 20 that are kept; only the first is done.
    for (int i = 0; i < 21; ++i)
        many.append({QStringLiteral("s%1").arg(i), QStringLiteral("step %1").arg(i), i == 0});
    steps.steps = many;
    Item assigned = task(u("e-who"));
    assigned.assignees = QList<Assignee>{{Assignee::Kind::user, u("stranger")}};
    Item elsewhere = task(u("f-elsewhere"));
    // No place has this id, so the task is left out altogether: the counts below say 5 of 5, not 5
    // of 6.
    elsewhere.spaceId = u("other");

    const QString block = LocalTaskContext::prompt({notes, title, doneTitle, steps, assigned, elsewhere}, places,
                                                   u("Купить молоко завтра"), 5000);
    const QStringList lines = block.split(QLatin1Char('\n'));
    // Four lines of heading, then one JSON object a line for each of the five tasks.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.at(2), u("Доступные дела: 5 из 5. Список может быть неполным. Нет сведений — уточни, не выдумывай."));
    const auto line = [&](int index) { return QJsonDocument::fromJson(lines.at(index).toUtf8()).object(); };
    // A match in the title ranks above one in the notes, and among title matches the open task
    // precedes the done one. The ids start with c, a, b in that order, so sorting by id would
    // fail.
    EXPECT_EQ(line(4).value(u("id")).toString(), u("c-title"));
    EXPECT_EQ(line(5).value(u("id")).toString(), u("a-done"));
    EXPECT_EQ(line(6).value(u("notes")).toString().size(), 2200);
    EXPECT_TRUE(line(6).value(u("detailsTruncated")).toBool());
    EXPECT_EQ(line(7).value(u("steps")).toArray().size(), 20);
    EXPECT_EQ(line(7).value(u("steps")).toArray().first().toString(), u("✓ step 0"));
    // The places give no name for this user, so the id itself is written.
    EXPECT_EQ(line(8).value(u("who")).toArray().first().toString(), u("stranger"));
    // A missing due date leaves the key out instead of writing a null.
    EXPECT_FALSE(line(8).contains(u("due")));

    // With 300 to spend, the task with the long notes does not fit. The first number counts the
    // tasks written, the second those available.
    const QString tight = LocalTaskContext::prompt({notes, title}, places, u("молоко"), 300);
    EXPECT_TRUE(tight.contains(u("Доступные дела: 1 из 2.")));
    // Without places no task is available, however large the budget.
    EXPECT_TRUE(LocalTaskContext::prompt({title}, {}, u("x"), 5000).contains(u("Доступные дела: 0 из 0.")));
}

}  // namespace task_stats_test
