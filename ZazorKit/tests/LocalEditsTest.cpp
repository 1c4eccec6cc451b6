/*
 * Checks how a Russian or English phrase about a task becomes an edit. A phrase is first sorted
 * into an action, then the model's JSON answer is read against a fixed list of tasks and a
 * calendar, and the last test looks at the prompt built for such a phrase.
 */
#include "ZazorKit/assistant/LocalEdits.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace local_edits_test {

using LocalEdits::Action;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// A zone three hours ahead of UTC on the dates used here, so a local time read as UTC would show
// up as a wrong hour.
const Calendar moscow{QTimeZone("Europe/Moscow")};

Item task(const char* id, const char* title, ItemStatus status = ItemStatus::open)
{
    Item item;
    item.id = QString::fromLatin1(id);
    item.spaceId = QStringLiteral("home");
    item.title = u(title);
    item.status = status;
    return item;
}

TEST(LocalEditsTest, ActionsFromThePhrase)
{
    // Asking to create a task or a reminder is no edit, so it gives nothing. "не сделано" contains
    // the word for done, yet must come out as reopen.
    const std::pair<const char*, std::optional<Action>> cases[] = {
        {"Готово!", Action::done},
        {"Задача готово", std::nullopt},
        {"добавь задачу купить хлеб", std::nullopt},
        {"создай напоминание", std::nullopt},
        {"не сделано: отчёт", Action::reopen},
        {"удали шаг 2 из отчёта", Action::_delete},
        {"добавь шаг позвонить", Action::step},
        {"перенеси отчёт на завтра в 10", Action::due},
        {"rename report to summary", Action::rename},
    };
    for (const auto& [phrase, expected] : cases)
        EXPECT_EQ(LocalEdits::action(u(phrase)), expected) << phrase;
    EXPECT_TRUE(LocalEdits::needsStepEditor(u("удали шаг 2 из отчёта")));
    EXPECT_FALSE(LocalEdits::needsStepEditor(u("добавь шаг позвонить")));
    // Raw names match by exact case: "delete" is read, "Delete" is not.
    EXPECT_EQ(LocalEdits::fromRaw(u("delete")), Action::_delete);
    EXPECT_FALSE(LocalEdits::fromRaw(u("Delete")));
}

TEST(LocalEditsTest, EditsFromTheModelsAnswer)
{
    // Four open tasks and one done task share the word, which lets the cases below show the status
    // filter, the ranking and the cap on candidates.
    const QList<Item> items{task("a", "Отчёт за март"), task("b", "Отчёт"), task("c", "Отчёт годовой"),
                            task("d", "Отчёт старый"), task("e", "Отчёт сданный", ItemStatus::done)};
    const auto edit = [&](const char* phrase, Action action, const char* raw) {
        return LocalEdits::edit(u(phrase), action, u(raw), items, moscow);
    };
    // A due edit without a value has nothing to set, so no edit comes back, while done accepts the
    // null.
    EXPECT_FALSE(edit("перенеси отчёт", Action::due, "{\"task\":\"отчёт\",\"value\":null}"));
    const auto done = edit("готово отчёт", Action::done, "{\"task\":\"отчёт\",\"value\":null}");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->changes.done, true);
    // Four open titles match, but the list stops at three. The exact title "b" comes first
    // although "a" precedes it in the input, and that first one is preselected.
    EXPECT_EQ(done->candidates.size(), 3);
    EXPECT_EQ(done->chosen, QList<QString>{done->candidates.first().id});
    EXPECT_EQ(done->chosen, QList<QString>{u("b")});
    const auto reopen = edit("верни в работу отчёт", Action::reopen, "{\"task\":\"отчёт\",\"value\":null}");
    // Reopening looks among finished tasks, so just "e" remains.
    ASSERT_EQ(reopen->candidates.size(), 1);
    EXPECT_EQ(reopen->candidates.first().id, u("e"));
    EXPECT_FALSE(edit("готово отчёт", Action::done, "```json\n{\"task\":\"отчёт\"}\n```"));
    EXPECT_FALSE(edit("переименуй отчёт", Action::rename, "{\"task\":\"отчёт\",\"value\":\"   \"}"));
    const auto renamed = edit("переименуй отчёт", Action::rename, "{\"task\":\" отчёт \",\"value\":\"  Сводка \"}");
    // The new title is trimmed, while the target keeps the spaces the model sent.
    EXPECT_EQ(renamed->changes.title, u("Сводка"));
    EXPECT_EQ(renamed->target, u(" отчёт "));
    const auto due = edit("перенеси отчёт", Action::due, "{\"task\":\"отчёт\",\"value\":\"2025-03-15T10:00\"}");
    // 10:00 in the calendar's zone is stored as 07:00 UTC.
    EXPECT_EQ(due->changes.due, Patch<QDateTime>::set(QDateTime(QDate(2025, 3, 15), QTime(7, 0), QTimeZone::utc())));
    const auto none = edit("готово молоко", Action::done, "{\"task\":\"молоко\",\"value\":null}");
    // No matching task is still an edit, with both lists empty, and differs from an answer that
    // could not be read.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->candidates.isEmpty() && none->chosen.isEmpty());
}

TEST(LocalEditsTest, PromptUsesTomorrowInTheExample)
{
    // 06:30 UTC is 09:30 local on 14 March, so the example date in the prompt must be 15 March.
    const QDateTime now(QDate(2025, 3, 14), QTime(6, 30), QTimeZone::utc());
    const QList<LocalMessage> conversation = LocalEdits::messages(u("удали отчёт"), Action::_delete, now, moscow);
    ASSERT_EQ(conversation.size(), 2);
    EXPECT_TRUE(conversation.first().content.contains(u("value — null.\n")));
    EXPECT_TRUE(conversation.first().content.endsWith(u("\"value\": \"2025-03-15T10:00\"}.")));
}

}  // namespace local_edits_test
