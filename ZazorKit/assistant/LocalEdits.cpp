/*
 * Turns a phrase into an edit in three calls that share no state: action() picks the kind of
 * change, messages() builds the prompt for it, and edit() reads the model's raw JSON into one
 * change plus candidate tasks. Both later calls need the same Action, since it decides what the
 * prompt asks for as the value and how that value is read. An unreadable answer or unfit value
 * ends as nullopt, while an edit that matches no task is still returned, without candidates.
 */
#include "ZazorKit/assistant/LocalEdits.h"

#include "ZazorKit/assistant/LocalAssistant.h"
#include "ZazorKit/assistant/LocalFormat.h"
#include "ZazorKit/assistant/LocalText.h"
#include "ZazorKit/assistant/WordMatch.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

namespace local_edits {

using LocalText::containsAny;
using LocalText::dayText;

using LocalEdits::Action;
using Candidate = Components::Schemas::AiEdit::CandidatesPayloadPayload;

constexpr int mostCandidates = 3;

// The literals hold Cyrillic and Kazakh letters, so they are decoded as UTF-8.
QStringList words(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Skips everything before the first letter and stops at the next non-letter: "«удали, отчёт" gives
// "удали". A text without letters gives an empty word, which is in none of the verb lists.
QString firstWord(const QString& lowered)
{
    QString word;
    for (const QChar c : lowered) {
        if (c.isLetter())
            word += c;
        else if (!word.isEmpty())
            break;
    }
    return word;
}

// For a new due date the next days are written out from now in the calendar, so the model can copy
// a date instead of working it out. Actions without a value make the prompt ask for null.
QString valueDescription(Action action, const QDateTime& now, const Calendar& calendar)
{
    switch (action) {
    case Action::due:
        return QString::fromUtf8("новый срок: \"ГГГГ-ММ-ДДTЧЧ:ММ\" или \"ГГГГ-ММ-ДД\"; сегодня ")
            + dayText(now, calendar, 0) + QString::fromUtf8(", завтра ") + dayText(now, calendar, 1)
            + QString::fromUtf8(", послезавтра ") + dayText(now, calendar, 2);
    case Action::step:
        return QString::fromUtf8("текст шага, который добавить");
    case Action::rename:
        return QString::fromUtf8("новое название");
    case Action::done:
    case Action::reopen:
    case Action::_delete:
        break;
    }
    return QStringLiteral("null");
}

Candidate candidate(const Item& item)
{
    Candidate result;
    result.id = item.id;
    result.title = item.title;
    result.spaceId = item.spaceId;
    result.status = item.isDone() ? Candidate::StatusPayload::done : Candidate::StatusPayload::open;
    // The Z is a quoted literal, so the time has to be in UTC before it is formatted: 10:00 at
    // +05:00 becomes T05:00:00.000Z.
    if (item.dueAt)
        result.due = item.dueAt->toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
    for (const ItemStep& step : item.allSteps())
        result.steps.append({step.id, step.title, step.done});
    result.notes = item.notes;
    return result;
}

struct Reply {
    QString task;
    std::optional<QString> value;
};

// A missing value and a null one both become nullopt. A value of another type, such as a number,
// rejects the whole reply, as does a task that is not a string; an empty task string passes.
std::optional<Reply> readReply(const QString& raw)
{
    const QJsonDocument document = QJsonDocument::fromJson(raw.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue task = document.object().value(QLatin1String("task"));
    const QJsonValue value = document.object().value(QLatin1String("value"));
    if (!task.isString() || !(value.isUndefined() || value.isNull() || value.isString()))
        return std::nullopt;
    return Reply{task.toString(), value.isString() ? std::optional<QString>(value.toString()) : std::nullopt};
}

// The one change the action asks for; false when the value does not serve.
bool change(Action action, const Reply& reply, const Calendar& calendar, AssistantEdit::Changes& changes)
{
    // Used by step and rename, where a value of nothing but spaces trims to empty and is refused.
    // The due case passes the text as it came to LocalAssistant::date() and is refused when that
    // finds no date.
    const QString value = reply.value.value_or(QString()).trimmed();
    switch (action) {
    case Action::done:
    case Action::reopen:
        changes.done = action == Action::done;
        return true;
    case Action::due: {
        const auto due = reply.value ? LocalAssistant::date(*reply.value, calendar) : std::nullopt;
        if (due)
            changes.due = Patch<QDateTime>::set(*due);
        return due.has_value();
    }
    case Action::step:
        if (!value.isEmpty())
            changes.addSteps = QList<QString>{value};
        return !value.isEmpty();
    case Action::_delete:
        changes._delete = true;
        return true;
    case Action::rename:
        if (!value.isEmpty())
            changes.title = value;
        return !value.isEmpty();
    }
    return false;
}

}  // namespace local_edits

namespace LocalEdits {

using namespace local_edits;

QString toRaw(Action action)
{
    switch (action) {
    case Action::done:
        return QStringLiteral("done");
    case Action::reopen:
        return QStringLiteral("reopen");
    case Action::due:
        return QStringLiteral("due");
    case Action::step:
        return QStringLiteral("step");
    case Action::_delete:
        return QStringLiteral("delete");
    case Action::rename:
        break;
    }
    return QStringLiteral("rename");
}

// Compares with the words toRaw() gives, case included. A new Action has to join this list as
// well, or its word reads back as nullopt.
std::optional<Action> fromRaw(const QString& raw)
{
    for (Action action : {Action::done, Action::reopen, Action::due, Action::step, Action::_delete, Action::rename}) {
        if (toRaw(action) == raw)
            return action;
    }
    return std::nullopt;
}

const QString& grammar()
{
    return LocalFormats::grammar(LocalFormat::edit);
}

// The order of the tests decides phrases that fit several. Requests to create something leave
// first, so that "добавь задачу" never becomes an edit. Reopen comes before done: "отметь отчёт:
// не сделано" starts with a done verb but has to reopen. The step phrases come last, after the
// leading verbs have had their say.
std::optional<Action> action(const QString& phrase)
{
    const QString lowered = phrase.toLower();
    const QString first = firstWord(lowered);
    if (words({"создай", "создать", "create"}).contains(first)
        || containsAny(lowered, words({"добавь задачу", "добавь новое дело", "создай дело", "add a task", "create a task"})))
        return std::nullopt;
    if (words({"удали", "удалить", "убери", "delete", "remove", "өшір"}).contains(first))
        return Action::_delete;
    if (words({"переименуй", "переименовать", "rename"}).contains(first))
        return Action::rename;
    if (words({"перенеси", "перенести", "сдвинь", "передвинь", "отложи", "move", "postpone", "ауыстыр"}).contains(first))
        return Action::due;
    if (containsAny(lowered, words({"верни в работу", "не сделано", "reopen"})))
        return Action::reopen;
    if (words({"отметь", "закрой", "выполни", "сделал", "сделала", "готово", "выполнил", "выполнила", "done",
               "finished", "орындадым"})
            .contains(first)
        || containsAny(lowered, words({"отметь сделанным", "как сделанное"})))
        return Action::done;
    if (containsAny(lowered, words({"добавь шаг", "добавь пункт", "добавь подпункт", "добавь подзадач",
                                    "добавь туда подпункт", "добавь сюда подпункт", "добавь в список", "допиши в",
                                    "add step", "add to"})))
        return Action::step;
    return std::nullopt;
}

// True for "удали шаг 2", where action() answers _delete although a step is meant, and false for
// "добавь шаг". A phrase in which action() finds no edit is false too.
bool needsStepEditor(const QString& phrase)
{
    const QString lowered = phrase.toLower();
    if (!containsAny(lowered, words({"шаг", "пункт", "подзадач", "subtask", "step", "қадам"})))
        return false;
    const std::optional<Action> asked = action(phrase);
    return asked && *asked != Action::step;
}

// The sample reply shows a move to tomorrow for each action, with its date worked out from now;
// for due it is therefore the same tomorrow that valueDescription() names.
QList<LocalMessage> messages(const QString& phrase, Action action, const QDateTime& now, const Calendar& calendar)
{
    const QString instruction =
        QString::fromUtf8("Из фразы человека достань, о каком деле речь, и значение. Отвечай только JSON: "
                          "{\"task\": \"...\", \"value\": ...}.\n"
                          "task — название дела словами человека, без действия и без даты. value — ")
        + valueDescription(action, now, calendar)
        + QString::fromUtf8(".\nПример: «перенеси отчёт на завтра в 10» → {\"task\": \"отчёт\", \"value\": \"")
        + dayText(now, calendar, 1) + QStringLiteral("T10:00\"}.");
    return {{QStringLiteral("system"), instruction}, {QStringLiteral("user"), phrase}};
}

std::optional<AssistantEdit> edit(const QString& phrase, Action action, const QString& raw, const QList<Item>& items,
                                  const Calendar& calendar)
{
    // Repeated here for callers that did not ask first: the changes below act on a whole task, so
    // "удали шаг 2" would otherwise end as deletion of the task.
    if (needsStepEditor(phrase))
        return std::nullopt;
    const std::optional<Reply> reply = readReply(raw);
    if (!reply)
        return std::nullopt;
    AssistantEdit result;
    if (!change(action, *reply, calendar, result.changes))
        return std::nullopt;
    QList<Item> pool;
    for (const Item& item : items) {
        // Reopen searches the done tasks, the other actions the open ones. Marking a task done
        // therefore cannot pick one that is done already, and delete or rename do not reach
        // finished tasks.
        if (item.isDone() == (action == Action::reopen))
            pool.append(item);
    }
    for (const Item& item : WordMatch::named<Item>(reply->task, pool, &Item::title, mostCandidates))
        result.candidates.append(candidate(item));
    result.target = reply->task;
    // The first match is chosen in advance and the others stay as alternatives. Without a match,
    // target still carries the model's words for the task.
    if (!result.candidates.isEmpty())
        result.chosen = {result.candidates.first().id};
    return result;
}

}  // namespace LocalEdits
