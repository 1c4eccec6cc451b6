/*
 * Turns one typed request into an Answer with a local language model, or without it where a fixed
 * reply will do. Static patterns and word lists classify the text, and ask() tries the roads in a
 * fixed order: blank text, built-in reply, goal or habit turn, then question or drafts. For the
 * last two, messages() joins an instruction, the persona and the person's data into one system
 * message. A drafts answer passes through readAnswer(), which checks its JSON shape, and
 * convert(), which matches places and people against the Context.
 */
#include "ZazorKit/assistant/LocalAssistant.h"

#include "ZazorKit/assistant/LocalFormat.h"
#include "ZazorKit/assistant/LocalModules.h"
#include "ZazorKit/assistant/LocalPromptGuard.h"
#include "ZazorKit/assistant/LocalTaskContext.h"
#include "ZazorKit/assistant/LocalText.h"
#include "l10n/generated/Assistant.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringView>

namespace local_assistant {

using LocalText::containsAny;
using LocalText::dayText;

using LocalAssistant::Context;

constexpr int questionTokens = 900;
constexpr int draftsTokens = 1000;
constexpr int modulesTokens = 1800;
constexpr qsizetype mostOpenTasks = 30;
constexpr qsizetype mostHistory = 4;
constexpr qsizetype mostTurnLength = 600;
constexpr qsizetype taskContextBudget = 5000;

// Unicode properties make \W and \b treat Cyrillic and Kazakh letters as word characters; without
// them such letters would count as boundaries. Case is ignored, so callers may pass the text as
// typed.
QRegularExpression pattern(const char* text)
{
    return QRegularExpression(QString::fromUtf8(text), QRegularExpression::CaseInsensitiveOption
                                                           | QRegularExpression::UseUnicodePropertiesOption);
}

bool found(const QRegularExpression& regex, const QString& text)
{
    return regex.match(text).hasMatch();
}

// A verb, up to four filler words, then a task noun: «создай мне ещё одну задачу» passes with
// three fillers. The verb may not follow a letter, so «пересоздай» fails, and the noun must end at
// a space, colon, quote or the end, so «запиши багаж» isn't taken for «баг».
const QRegularExpression& taskCommand()
{
    static const QRegularExpression regex = pattern(
        "(?:^|[^\\p{L}])(?:создай|создать|добавь|добавить|заведи|завести|запиши|записать|оформи|оформить|исправь|"
        "измени|удали)\\s+(?:(?:мне|нам|ещ[её]|пожалуйста|новую|новое|одну|одно|такую|такое|эту|это)\\s+){0,4}"
        "(?:дело|задачу|тикет|баг|багу)(?:\\s|[:«\"]|$)");
    return regex;
}

const QRegularExpression& featureRequest()
{
    static const QRegularExpression regex = pattern(
        "(?:нужно|надо|хочу|нужна)\\s+(?:бы\\s+)?(?:иметь|добавить|сделать|реализовать)?\\s*возможност|"
        "добавить\\s+возможност|(?:баг|ошибка|feature request)\\s*[:—]");
    return regex;
}

// The endings of «цель» are spelled out and closed off by non-letters, so «целый» and «прицел» do
// not match, while «привычк» and the Kazakh stems match anywhere in a word.
const QRegularExpression& habitOrGoal()
{
    static const QRegularExpression regex =
        pattern("(?:привычк|\\bhabits?\\b|әдет|(?:^|[^\\p{L}])цел(?:ь|и|ей|ям|ями|ях|ью|е)(?:[^\\p{L}]|$)|"
                "\\bgoals?\\b|мақсат)");
    return regex;
}

const QRegularExpression& capabilities()
{
    static const QRegularExpression regex =
        pattern("^\\s*(?:что (?:ты|пелори) (?:умеешь|можешь)|чем (?:ты )?(?:можешь )?помо|what can you do)");
    return regex;
}

// Too wide to use alone, since «как» also opens ordinary questions; callers pair it with
// product(). The product names stand in both patterns, so a text that begins with one passes the
// pair by itself.
const QRegularExpression& howTo()
{
    static const QRegularExpression regex = pattern("^\\s*(?:как|что такое|зачем|how|what is|номек|zazor)");
    return regex;
}

const QRegularExpression& product()
{
    static const QRegularExpression regex = pattern("(?:номек|zazor|пользоваться приложением)");
    return regex;
}

const QRegularExpression& roster()
{
    static const QRegularExpression regex =
        pattern("(?:участник|член|админ|рол[ьи]|members?|admins?|roles?|қатысушы)");
    return regex;
}

const QRegularExpression& circle()
{
    static const QRegularExpression regex = pattern("(?:круг|circle|шеңбер)");
    return regex;
}

// Run on the assistant's last message, not the person's; a question mark anywhere in it is enough.
const QRegularExpression& clarifying()
{
    static const QRegularExpression regex = pattern("[?]|уточн|выбер|clarif|which");
    return regex;
}

QStringList utf8List(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

// Entries must be in lower case, because isQuestion() lowers the text but not the list. An entry
// with a space is compared as a prefix, one without as a whole word.
const QStringList& questionOpenings()
{
    static const QStringList list = utf8List(
        {"что", "какие", "какое", "какая", "какой", "сколько", "когда", "где", "почему", "зачем", "как", "есть ли",
         "покажи", "расскажи", "объясни", "дай рецепт", "посоветуй", "привет", "what", "which", "how", "when",
         "where", "why", "show", "explain", "hello", "give me a recipe", "не", "қандай", "қашан", "неше", "сәлем"});
    return list;
}

// Whole words, unlike the beginnings below: «дел» as a beginning would also take in «делать» and
// «делиться».
const QStringList& taskWords()
{
    static const QStringList list =
        utf8List({"дело", "дела", "дел", "делам", "делах", "делами", "сделано", "сделал", "сделала"});
    return list;
}

const QStringList& taskWordBeginnings()
{
    static const QStringList list = utf8List({"задач", "буксу", "просроч", "task", "overdue", "қадам", "тапсырма"});
    return list;
}

const QStringList& listTriggers()
{
    static const QStringList list = utf8List({"покажи", "список", "сколько", "какие дела", "какие задач",
                                              "что из дел", "буксу", "просроч", "what tasks", "which tasks",
                                              "how many", "overdue", "show", "қандай тапсыр", "неше"});
    return list;
}

const QStringList& detailWords()
{
    static const QStringList list = utf8List(
        {"замет", "описан", "шаг", "пункт", "ссылк", "notes", "description", "step", "link", "жазба", "қадам"});
    return list;
}

const QStringList& selfNames()
{
    static const QStringList list = utf8List({"я", "мне", "меня", "me", "myself", "мен"});
    return list;
}

// Maximal runs of letters; everything else separates them.
QStringList letterRuns(const QString& text)
{
    // Works on code points, not QChar units, so a letter stored as a surrogate pair stays whole.
    // Digits and hyphens end a run: «план2б» gives «план» and «б».
    QStringList runs;
    QString run;
    const QList<uint> points = text.toUcs4();
    for (uint point : points) {
        if (QChar::isLetter(point)) {
            run += QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1);
        } else if (!run.isEmpty()) {
            runs.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        runs.append(run);
    return runs;
}

// Leading quotes and dashes are skipped. Text with no letters gives an empty string, which equals
// no question opening.
QString firstWord(const QString& text)
{
    const QStringList runs = letterRuns(text);
    return runs.isEmpty() ? QString() : runs.first();
}

QDateTime dayAfter(const QDateTime& now, const Calendar& calendar, qint64 days)
{
    return calendar.addingDays(days, now).value_or(now);
}

// The C locale keeps the digits and the weekday name the same whatever the system language, for
// example 2025-03-04T09:05, Tuesday.
QString momentText(const QDateTime& now, const Calendar& calendar)
{
    return QLocale::c().toString(calendar.local(now), QStringLiteral("yyyy-MM-dd'T'HH:mm, dddd"));
}

// Seven days in a row from tomorrow name each weekday once, so a phrase such as «в пятницу» has
// one date to copy; today's weekday stands for the day a week ahead.
QString nearestDays(const QDateTime& now, const Calendar& calendar)
{
    static const QStringList names = utf8List(
        {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"});
    QStringList days;
    for (int n = 1; n <= 7; ++n) {
        const int weekday = calendar.weekday(dayAfter(now, calendar, n));
        days.append(names.at(weekday - 1) + QString::fromUtf8(" — ") + dayText(now, calendar, n));
    }
    return days.join(QStringLiteral(", "));
}

QString days(const QDateTime& now, const Calendar& calendar)
{
    return QString::fromUtf8("Сегодня — ") + dayText(now, calendar, 0) + QString::fromUtf8(", завтра — ")
        + dayText(now, calendar, 1) + QString::fromUtf8(", послезавтра — ") + dayText(now, calendar, 2)
        + QString::fromUtf8(". Ближайшие дни: ") + nearestDays(now, calendar) + QLatin1Char('.');
}

// The JSON keys, and the words daily and weekly, are a contract with readAnswer() and
// repetition(): change them together. The forms asked for in due are the two that date() reads.
QString draftsInstruction(const QDateTime& now, const Calendar& calendar, const QString& locale)
{
    QString text = QString::fromUtf8("Ты полезный помощник «Номек»: отвечаешь на вопросы, общаешься, даёшь рецепты "
                                     "и советы, а по просьбе создаёшь дела. Сейчас ");
    text += momentText(now, calendar) + QStringLiteral(".\n") + days(now, calendar);
    text += QString::fromUtf8("\nОтвечай только JSON: {\"reply\": \"...\", \"drafts\": [...]}. Язык ответа — как у "
                              "человека (");
    text += locale + QStringLiteral(").\n");
    text += QString::fromUtf8(
        "Каждое дело из фразы — отдельный элемент drafts: title — что сделать, коротко, словами человека,\n"
        "без даты; due — \"ГГГГ-ММ-ДДTЧЧ:ММ\", если сказано время, \"ГГГГ-ММ-ДД\", если только день, иначе null;\n"
        "repeat — \"daily\", \"weekly\" или null; steps — список подпунктов этого дела или [].\n"
        "Если человек просит одно дело с пунктами, создай ОДНО дело, пункты положи в steps. Не превращай пункты в "
        "отдельные дела.\n"
        "space — название пространства из просьбы или null; who — имена исполнителей из просьбы или []. Не включай "
        "их в title. Не теряй неизвестные имена: приложение попросит выбрать.\n"
        "Бери дела только из явной просьбы создать или записать дело, ничего не добавляй сам.\n"
        "На обычный вопрос, рецепт или разговор отвечай по существу в reply, drafts пустой. Не отказывай из-за того, "
        "что вопрос не относится к приложению.\n"
        "Пример. Фраза: «купить молоко завтра в 9 и каждый день пить воду».\n"
        "Ответ: {\"reply\": \"Добавлю 2 дела\", \"drafts\": [{\"title\": \"Купить молоко\", \"due\": \"");
    // The sample says «завтра в 9», so its date is worked out from now; a fixed date would
    // contradict the days listed earlier in the prompt.
    text += dayText(now, calendar, 1);
    text += QString::fromUtf8(
        "T09:00\", \"repeat\": null, \"steps\": [], \"space\": null, \"who\": []}, {\"title\": \"Пить воду\", "
        "\"due\": null, \"repeat\": \"daily\", \"steps\": [], \"space\": null, \"who\": []}]}\n"
        "Фраза: «Создай дело Поездка с пунктами: взять документы, взять собаку».\n"
        "Ответ: {\"reply\": \"Добавлю одно дело с двумя пунктами\", \"drafts\": [{\"title\": \"Поездка\", \"due\": "
        "null, \"repeat\": null, \"steps\": [\"Взять документы\", \"Взять собаку\"], \"space\": null, \"who\": []}]}");
    return text;
}

QString questionInstruction(const QDateTime& now, const Calendar& calendar, const QString& locale)
{
    return QString::fromUtf8("Ты полезный помощник «Номек». Ответь по существу на вопрос человека обычным текстом, "
                             "на его языке (")
        + locale
        + QString::fromUtf8("). Рецепт: ингредиенты и приготовление; объяснение: смысл и пример. Не создавай дела и "
                            "не отвечай JSON. Не отказывай из-за того, что вопрос не относится к приложению. Сейчас ")
        + momentText(now, calendar) + QStringLiteral(".\n") + days(now, calendar);
}

// Follows either instruction directly, which is why it begins with a line break. It has the model
// admit that it can't check circle membership, in line with the fixed roster reply in
// builtinReply().
QString persona()
{
    return QString::fromUtf8(
        "\nТвоё имя — Пелори, модель выбирает человек. Номек: дела с заметками и шагами, Сегодня, календарь, острова, "
        "круги, отдельные модули Цели и Привычки, входящие Telegram с подтверждением, настройки ИИ в профиле. "
        "Объясняй эти возможности, но не обещай неподдерживаемых действий. Имена исполнителей в кэше — не полный "
        "актуальный список участников круга и не гости событий. У тебя нет доступа к проверке членства или ролей: "
        "прямо скажи об этом; пустой поиск гостей не означает отсутствие человека в круге. Назови источник факта: "
        "кэш дела, сообщение или файл. Не определяй личность по скриншоту. Не выдавай самоотчёт за проверку "
        "безопасности.");
}

// Builds the data part of the system message. A task context replaces the plain titles, so the two
// lists never appear together; the summary and the places are added in either case when present.
// With none of them the block is empty.
QString contextBlock(const QString& text, const QStringList& openTasks, const std::optional<QString>& stats,
                     const Context& context)
{
    QString block;
    if (context.tasks) {
        block = LocalTaskContext::prompt(*context.tasks, context.places, text, taskContextBudget);
    } else if (!openTasks.isEmpty()) {
        QStringList lines;
        for (const QString& title : openTasks.mid(0, mostOpenTasks))
            lines.append(QStringLiteral("- ") + LocalPromptGuard::defused(title));
        block = QString::fromUtf8("\n\nОткрытые дела человека:\n") + lines.join(QLatin1Char('\n'));
    }
    if (stats)
        block += QString::fromUtf8("\n\nСводка по делам:\n") + LocalPromptGuard::defused(*stats);
    if (!context.places.isEmpty()) {
        QStringList lines;
        for (const Context::Place& place : context.places) {
            QStringList names;
            for (const auto& person : place.people)
                names.append(person.name);
            lines.append(LocalPromptGuard::defused(place.name + QStringLiteral(": ") + names.join(QStringLiteral(", "))));
        }
        block += QString::fromUtf8("\n\nДоступные пространства и исполнители:\n") + lines.join(QLatin1Char('\n'));
    }
    return block;
}

// Whether the reply quotes one of the facts: the task titles among them,
// told apart from the summary's "label: number" lines.
bool mentionsFact(const QString& reply, const QString& facts)
{
    static const QRegularExpression cuts(QString::fromUtf8("[«»\\n\\-,]"));
    const QString lowered = reply.toLower();
    for (QString piece : facts.split(cuts)) {
        while (!piece.isEmpty() && (piece.front() == QLatin1Char(' ') || piece.front() == QLatin1Char('\t')))
            piece.remove(0, 1);
        while (!piece.isEmpty() && (piece.back() == QLatin1Char(' ') || piece.back() == QLatin1Char('\t')))
            piece.chop(1);
        // Pieces of up to three characters would match by chance, and a piece with a colon is a
        // summary line. With the facts «Просрочено: 2» and «Купить молоко», the reply «Сначала
        // купить молоко» passes, while «Просрочено: 2» alone does not.
        if (piece.size() > 3 && !piece.contains(QLatin1Char(':')) && lowered.contains(piece.toLower()))
            return true;
    }
    return false;
}

// ---- Reading a drafts answer ----

struct RawDraft {
    QString title;
    std::optional<QString> due;
    std::optional<QString> repeat;
    std::optional<QStringList> steps;
    std::optional<QString> space;
    std::optional<QStringList> who;
};

// Thrown by optText() and optTexts() on a value of the wrong type and caught in readAnswer(),
// their caller, which turns it into no answer.
struct Unreadable {};

// Absent and null are the same; any other type throws instead of being turned into text, so a due
// of 5 rejects the whole answer.
std::optional<QString> optText(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw Unreadable{};
    return value.toString();
}

std::optional<QStringList> optTexts(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        throw Unreadable{};
    QStringList texts;
    for (const QJsonValue& entry : value.toArray()) {
        if (!entry.isString())
            throw Unreadable{};
        texts.append(entry.toString());
    }
    return texts;
}

// The reply and raw drafts of an answer that is exactly one JSON object of
// the drafts shape; none otherwise.
std::optional<std::pair<QString, QList<RawDraft>>> readAnswer(const QString& answer)
{
    // Text before or after the object makes fromJson() fail and return a null document, so
    // isObject() covers malformed JSON too.
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonValue reply = root.value(QLatin1String("reply"));
    const QJsonValue drafts = root.value(QLatin1String("drafts"));
    if (!reply.isString() || !drafts.isArray())
        return std::nullopt;
    QList<RawDraft> raw;
    // All or nothing: a draft without a text title, or with a field of the wrong type, discards
    // the reply and the earlier drafts as well.
    try {
        for (const QJsonValue& entry : drafts.toArray()) {
            if (!entry.isObject() || !entry.toObject().value(QLatin1String("title")).isString())
                return std::nullopt;
            const QJsonObject object = entry.toObject();
            raw.append({object.value(QLatin1String("title")).toString(), optText(object, "due"),
                        optText(object, "repeat"), optTexts(object, "steps"), optText(object, "space"),
                        optTexts(object, "who")});
        }
    } catch (const Unreadable&) {
        return std::nullopt;
    }
    return std::make_pair(reply.toString(), raw);
}

std::optional<Recurrence> repetition(const std::optional<QString>& word)
{
    // An absent word equals neither text and returns here, so the dereference below has a value.
    // Other words, such as "monthly", give no repetition rather than an error.
    if (word != QLatin1String("daily") && word != QLatin1String("weekly"))
        return std::nullopt;
    Recurrence rule;
    rule.freq = *word == QLatin1String("daily") ? Recurrence::Freq::daily : Recurrence::Freq::weekly;
    rule.interval = 1;
    return rule;
}

// The one place the request names after a preposition ("в «Дом»").
std::optional<QString> mentionedPlace(const QString& request, const Context& context)
{
    std::optional<QString> mentioned;
    int count = 0;
    for (const Context::Place& place : context.places) {
        // The name is escaped, as it may hold pattern characters. A non-word character or the end
        // must follow it: for a place called Дом, «в Дом» matches and «в Доме» does not.
        const QRegularExpression regex(QString::fromUtf8("(?:^|\\W)(?:в|во|in)\\s+[«\"“]?")
                                           + QRegularExpression::escape(place.name) + QStringLiteral("(?:\\W|$)"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
        if (regex.match(request).hasMatch()) {
            ++count;
            mentioned = place.name;
        }
    }
    return count == 1 ? mentioned : std::nullopt;
}

// Keeps what was heard even when no place fits, and sets spaceId only for a single match. Two
// places called «Дом» leave both ids in candidateIds and spaceId empty. A missing or blank name
// leaves details.place unset.
void resolvePlace(const std::optional<QString>& heardName, const Context& context,
                  Components::Schemas::AiDraft& details)
{
    if (!heardName)
        return;
    const QString heard = heardName->trimmed();
    if (heard.isEmpty())
        return;
    Components::Schemas::AiDraft::PlacePayload place;
    place.heard = heard;
    QList<QString> candidates;
    for (const Context::Place& entry : context.places) {
        if (entry.name.compare(heard, Qt::CaseInsensitive) == 0)
            candidates.append(entry.id);
    }
    if (candidates.size() == 1)
        place.spaceId = candidates.first();
    place.candidateIds = candidates;
    details.place = place;
}

// Needs resolvePlace() to have run: people are searched only within the place it settled on.
// Without one the pool is empty, so each name lands in whoMissing and the draft is marked unsure.
void resolvePeople(const std::optional<QStringList>& who, const Context& context,
                   Components::Schemas::AiDraft& details)
{
    QList<Components::Schemas::AiAssignee> pool;
    if (details.place && details.place->spaceId) {
        for (const Context::Place& place : context.places) {
            if (place.id == *details.place->spaceId) {
                pool = place.people;
                break;
            }
        }
    }
    QList<Components::Schemas::AiAssignee> assignees;
    QList<QString> missing;
    for (const QString& name : who.value_or(QStringList())) {
        const bool self = selfNames().contains(name.toLower().trimmed());
        QList<Components::Schemas::AiAssignee> matches;
        for (const auto& person : pool) {
            // A word for oneself is matched by the me flag and not by name, so «мне» finds the
            // person's own entry.
            if (self ? person.me == true : person.name.compare(name, Qt::CaseInsensitive) == 0)
                matches.append(person);
        }
        // No match and several matches both count as missing, since picking one would be a guess.
        // A person named twice, say as «я» and by name, is kept once.
        if (matches.size() != 1)
            missing.append(name);
        else if (!assignees.contains(matches.first()))
            assignees.append(matches.first());
    }
    details.assignees = assignees;
    details.whoMissing = missing;
    if (!missing.isEmpty())
        details.unsure = true;
}

std::optional<VoiceDrafts::Draft> convert(const RawDraft& raw, qsizetype rawCount, const QString& source,
                                          const Calendar& calendar, const Context& context)
{
    const QString title = raw.title.trimmed();
    // A title of one character after trimming drops this draft alone; the others and the reply
    // stay.
    if (title.size() < 2)
        return std::nullopt;
    Components::Schemas::AiDraft details;
    details.title = title;
    details.source = source;
    if (raw.steps) {
        QList<QString> steps;
        for (const QString& step : *raw.steps) {
            if (!step.trimmed().isEmpty())
                steps.append(step.trimmed());
        }
        details.steps = steps;
    }
    std::optional<QString> heard = raw.space;
    // The place named in the request is a fallback when the model gave none, and only for a single
    // draft: with several, the phrase doesn't say which of them it belongs to.
    if (!heard && rawCount == 1)
        heard = mentionedPlace(source, context);
    resolvePlace(heard, context, details);
    resolvePeople(raw.who, context, details);
    const std::optional<QDateTime> due = raw.due ? LocalAssistant::date(*raw.due, calendar) : std::nullopt;
    return VoiceDrafts::Draft(title, due, repetition(raw.repeat), source, details);
}

std::optional<int> number(QStringView piece)
{
    bool ok = false;
    const int value = piece.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Drops empty and non-numeric pieces, so the caller must check the count: «2025-03-xx» gives two
// numbers and is refused by date().
QList<int> numbers(const QString& text, QChar separator)
{
    QList<int> result;
    for (const QString& piece : text.split(separator, Qt::SkipEmptyParts)) {
        if (const auto value = number(piece))
            result.append(*value);
    }
    return result;
}

}  // namespace local_assistant

namespace LocalAssistant {

using namespace local_assistant;

const QString& grammar()
{
    return LocalFormats::grammar(LocalFormat::drafts);
}

const QString& replyGrammar()
{
    return LocalFormats::grammar(LocalFormat::reply);
}

bool isTaskCommand(const QString& text)
{
    return found(taskCommand(), text);
}

bool isFeatureRequest(const QString& text)
{
    return found(featureRequest(), text);
}

bool mentionsHabitOrGoal(const QString& text)
{
    return found(habitOrGoal(), text);
}

// A closing question mark decides alone. Otherwise the opening must match: «Как дела» is a
// question, while «Какао купить» isn't, because «какао» differs from «как».
bool isQuestion(const QString& text)
{
    const QString lowered = text.toLower().trimmed();
    if (lowered.endsWith(QLatin1Char('?')))
        return true;
    const QString first = firstWord(lowered);
    for (const QString& opening : questionOpenings()) {
        if (opening.contains(QLatin1Char(' ')) ? lowered.startsWith(opening) : first == opening)
            return true;
    }
    return false;
}

bool isTaskQuestion(const QString& text)
{
    if (!isQuestion(text))
        return false;
    for (const QString& run : letterRuns(text.toLower())) {
        if (taskWords().contains(run))
            return true;
        for (const QString& beginning : taskWordBeginnings()) {
            if (run.startsWith(beginning))
                return true;
        }
    }
    return false;
}

// All three tests must hold: «show overdue» passes, while «show task notes» is refused for its
// detail word and keeps the model's own reply in ask().
bool isTaskListQuestion(const QString& text)
{
    const QString lowered = text.toLower();
    return containsAny(lowered, listTriggers()) && isTaskQuestion(text) && !containsAny(lowered, detailWords());
}

bool productHelpRequest(const QString& text)
{
    if (found(capabilities(), text))
        return true;
    return found(howTo(), text) && found(product(), text);
}

// Task commands win even when they mention a goal: «создай задачу про цель» goes to drafts.
// «Добавь привычку» has a task verb but no task noun, so it stays a goal or habit request.
bool moduleRequest(const QString& text)
{
    return !isTaskCommand(text) && !isFeatureRequest(text) && mentionsHabitOrGoal(text);
}

bool isModuleTurn(const QString& text, const QList<LocalMessage>& history)
{
    if (moduleRequest(text))
        return true;
    if (isTaskCommand(text) || isFeatureRequest(text))
        return false;
    // Searches from the newest turn back. The pointer refers into history, so it is good only
    // while that list is unchanged.
    const auto lastOf = [&history](const QString& role) -> const LocalMessage* {
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            if (it->role == role)
                return &*it;
        }
        return nullptr;
    };
    const LocalMessage* user = lastOf(QStringLiteral("user"));
    // Only the newest user turn counts, so a follow-up reaches one step. After «Хочу привычку» and
    // «Какую?», «бегать по утрам» is a module turn; a further short reply is not, since the
    // message before it is no goal or habit request.
    if (!user || !moduleRequest(user->content))
        return false;
    const LocalMessage* assistant = lastOf(QStringLiteral("assistant"));
    return assistant && found(clarifying(), assistant->content);
}

std::optional<QString> builtinReply(const QString& text)
{
    // Without this check «добавь задачу найти участников круга» would get the roster reply instead
    // of a draft.
    if (isTaskCommand(text))
        return std::nullopt;
    if (found(capabilities(), text) || (found(howTo(), text) && found(product(), text)))
        return L10n::Assistant::productHelp();
    if (found(roster(), text) && found(circle(), text))
        return L10n::Assistant::rosterUnavailable();
    return std::nullopt;
}

QList<LocalMessage> messages(const QString& text, const QStringList& openTasks, const QDateTime& now,
                             const Calendar& calendar, const QString& locale, const std::optional<QString>& stats,
                             const QList<LocalMessage>& history, const Context& context)
{
    // ask() makes the same isQuestion() choice for the format and the token limit; the two must
    // agree, or the model would be told to write one form and held to the other.
    const QString instruction = isQuestion(text) ? questionInstruction(now, calendar, locale)
                                                 : draftsInstruction(now, calendar, locale);
    QList<LocalMessage> conversation{
        {QStringLiteral("system"), instruction + persona() + contextBlock(text, openTasks, stats, context)}};
    conversation += LocalPromptGuard::earlierTurns(history, mostHistory, mostTurnLength);
    conversation.append({QStringLiteral("user"), text});
    return conversation;
}

// Arguments are taken by value because they must survive the suspension at co_await; only the
// model is held by reference.
QCoro::Task<Answer> ask(LocalModel& model, QString text, QStringList openTasks, QDateTime now, Calendar calendar,
                        QString locale, std::optional<QString> stats, QList<LocalMessage> history, Context context)
{
    if (text.trimmed().isEmpty())
        co_return Answer();
    if (const std::optional<QString> reply = builtinReply(text))
        co_return Answer(*reply);
    // Comes before the question test, so «Какие у меня цели?» takes the module road though it is
    // also a question.
    if (isModuleTurn(text, history)) {
        Context bare = context;
        // The copy loses its people, so the context given to the module prompt and parser lists
        // places without their members.
        for (Context::Place& place : bare.places)
            place.people.clear();
        QList<LocalMessage> conversation = LocalModules::messages(text, now, calendar, bare, history);
        const QString answer = co_await model.complete(conversation, LocalFormat::modules, modulesTokens);
        co_return LocalModules::parse(answer, now, calendar, bare);
    }
    const bool question = isQuestion(text);
    QList<LocalMessage> conversation = messages(text, openTasks, now, calendar, locale, stats, history, context);
    const std::optional<LocalFormat> format =
        question ? std::nullopt : std::optional<LocalFormat>(LocalFormat::drafts);
    const QString answer = co_await model.complete(conversation, format, question ? questionTokens : draftsTokens);
    Answer result = question ? Answer(answer.trimmed()) : parse(answer, text, calendar, context);
    // When the reply to a task-list question quotes none of the known facts, the summary replaces
    // it whole. A list question is also a question, so there are no drafts to lose here.
    if (isTaskListQuestion(text) && stats) {
        const QString facts = *stats + QLatin1Char('\n') + openTasks.join(QLatin1Char('\n'));
        if (!mentionsFact(result.reply, facts))
            result = Answer(*stats);
    }
    co_return Answer(result.reply, result.drafts);
}

Answer parse(const QString& answer, const QString& source, const Calendar& calendar, const Context& context)
{
    const auto read = readAnswer(answer);
    if (!read)
        return Answer();
    QList<VoiceDrafts::Draft> drafts;
    for (const RawDraft& raw : read->second) {
        // Passes the count of all raw drafts, not of those kept, so dropping a short title doesn't
        // change how the place of the others is found.
        if (auto draft = convert(raw, read->second.size(), source, calendar, context))
            drafts.append(*draft);
    }
    return Answer(read->first.trimmed(), drafts);
}

std::optional<QDateTime> date(const QString& text, const Calendar& calendar)
{
    const QStringList pieces = text.split(QLatin1Char('T'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    const QList<int> day = numbers(pieces.first(), QLatin1Char('-'));
    if (day.size() != 3)
        return std::nullopt;
    QList<int> time{23, 59};
    if (pieces.size() > 1) {
        time = numbers(pieces.at(1), QLatin1Char(':'));
        // A time must be exactly hours and minutes: 09:00 passes, while 09:00:00 gives three
        // numbers and refuses the whole date.
        if (time.size() != 2)
            return std::nullopt;
    }
    return calendar.instant(QDate(day.at(0), day.at(1), day.at(2)), time.at(0), time.at(1));
}

}  // namespace LocalAssistant
