/*
 * Checks the prompt that offers spaces, habits and goals to a local model, and the reading of the
 * actions it answers with. The helpers build a complete valid action, let a case override single
 * fields, wrap it in an answer and parse it at a fixed moment against a fixed context. A case
 * therefore fails or passes because of the fields it names.
 */
#include "ZazorKit/assistant/LocalModules.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace local_modules_test {

using Action = Components::Schemas::AiModuleAction;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// A fixed offset without clock changes: 18000 seconds, which a parsed action reports as 300
// minutes.
const Calendar plusFive{QTimeZone(5 * 3600)};
// 17:00 local time on the same date, so "today" is 14 March both in UTC and in the calendar.
const QDateTime now(QDate(2025, 3, 14), QTime(12, 0), QTimeZone::utc());

// The sizes are chosen to pass the prompt's limit of thirty: 31 places, p0 to p30, and 40 goals.
// The habit h1 appears twice, first with the flag false and then true, for the case of the later
// editable twin.
LocalAssistant::Context context()
{
    QList<LocalAssistant::Context::Place> places;
    for (int i = 0; i < 31; ++i)
        places.append({QStringLiteral("p%1").arg(i), QStringLiteral("Остров %1").arg(i), {}});
    QList<LocalModules::Entity> entities{
        {u("h1"), u("habit"), u("p0"), u("Бег"), false, u("build"), 3},
        {u("h1"), u("habit"), u("p0"), u("Бег"), true, u("build"), 3},
        {u("h2"), u("habit"), u("p0"), u("Сахар"), true, u("reduce"), 2},
    };
    for (int i = 0; i < 40; ++i)
        entities.append({QStringLiteral("g%1").arg(i), u("goal"), u("p1"), QStringLiteral("Цель %1").arg(i), true});
    return LocalAssistant::Context(places, std::nullopt, entities);
}

// The defaults form a valid new habit in p30. Inserting an existing key replaces its value, so a
// case can break one field and leave the rest good; an explicit null stays in the object as JSON
// null.
QJsonObject action(std::initializer_list<std::pair<const char*, QJsonValue>> fields)
{
    QJsonObject object{{u("module"), u("habit")}, {u("action"), u("create")}, {u("targetId"), QJsonValue()},
                       {u("spaceId"), u("p30")},  {u("title"), u("Зарядка")}, {u("habitKind"), u("build")},
                       {u("target"), 3}};
    for (const auto& [key, value] : fields)
        object.insert(QString::fromLatin1(key), value);
    return object;
}

// Goes through real JSON text, as a model's answer would. The fence adds the Markdown code marks
// that the parser has to strip.
LocalAssistant::Answer parse(const QList<QJsonObject>& actions, bool fenced = false)
{
    QJsonArray list;
    for (const QJsonObject& object : actions)
        list.append(object);
    QString text = QString::fromUtf8(
        QJsonDocument(QJsonObject{{u("reply"), u("ok")}, {u("moduleActions"), list}}).toJson());
    if (fenced)
        text = u("```json\n") + text + u("\n```");
    return LocalModules::parse(text, now, plusFive, context());
}

// True when the single action survives parsing; a refused one leaves the list empty.
bool accepted(const QJsonObject& object)
{
    return parse({object}).moduleActions.size() == 1;
}

TEST(LocalModulesTest, PromptShowsThirtyOfEach)
{
    const QString system = LocalModules::messages(u("цель"), now, plusFive, context(), {}).first().content;
    EXPECT_TRUE(system.contains(u("Сегодня 2025-03-14. Часовой пояс ")));
    // Places are numbered from zero, so p29 is the thirtieth and p30 is the first one left out.
    EXPECT_TRUE(system.contains(u("\"p29\"")));
    EXPECT_FALSE(system.contains(u("\"p30\"")));
    EXPECT_TRUE(system.endsWith(u("}")));
}

TEST(LocalModulesTest, ActionsPassWholeOrNotAtAll)
{
    // p30 was not shown in the prompt but is in the context, and an action naming it is still
    // accepted.
    const LocalAssistant::Answer one = parse({action({})}, true);
    ASSERT_EQ(one.moduleActions.size(), 1);
    EXPECT_EQ(one.reply, u("ok"));
    const Action& made = one.moduleActions.first();
    // The answer carries no id, so this one is made while parsing: 24 lowercase hexadecimal
    // digits.
    EXPECT_TRUE(QRegularExpression(u("^[0-9a-f]{24}$")).match(made.id).hasMatch());
    EXPECT_EQ(made.offsetMinutes, 300);
    // The name is looked up in the context from the space's id, as the model gave just the id.
    EXPECT_EQ(made.spaceName, u("Остров 30"));

    // Eight actions are the most one answer may hold. A ninth drops them all and turns the reply
    // into a request to clarify, even though every action is valid by itself.
    EXPECT_EQ(parse(QList<QJsonObject>(8, action({}))).moduleActions.size(), 8);
    EXPECT_EQ(parse(QList<QJsonObject>(9, action({}))).reply, LocalModules::clarification());
    // One bad action, here a target of 51 where 50 is the limit, takes the good one beside it down
    // too.
    EXPECT_TRUE(parse({action({}), action({{"target", 51}})}).moduleActions.isEmpty());
    EXPECT_EQ(LocalModules::parse(u("{\"moduleActions\":[]}"), now, plusFive, context()).reply,
              LocalModules::defaultReply());
}

TEST(LocalModulesTest, EveryCheckOfAnAction)
{
    struct Case {
        const char* name;
        QJsonObject object;
        bool ok;
    };
    // One character too long for a habit, though a goal's title may reach 120.
    const QString habit81(81, QLatin1Char('h'));
    // Goal cases keep the habit fields from the defaults, and these do not get in the way. A habit
    // to reduce takes "held" but not "done", a mark may not lie in the future, and an update may
    // not carry a date or mark. For goals, reachedAt needs the status "reached" and a moment that
    // has passed.
    const Case cases[] = {
        {"no target", action({{"target", QJsonValue()}}), false},
        {"target 50", action({{"target", 50}}), true},
        {"quit with 1", action({{"habitKind", u("quit")}, {"target", 1}}), false},
        {"quit with 0", action({{"habitKind", u("quit")}, {"target", 0}}), true},
        {"habit title 81", action({{"title", habit81}}), false},
        {"goal title 120", action({{"module", u("goal")}, {"title", QString(120, QLatin1Char('g'))}}), true},
        {"goal title 121", action({{"module", u("goal")}, {"title", QString(121, QLatin1Char('g'))}}), false},
        {"unknown space", action({{"spaceId", u("nowhere")}}), false},
        {"bad word", action({{"habitKind", u("keep")}}), false},
        {"reduce marked done", action({{"action", u("mark")}, {"targetId", u("h2")}, {"date", u("2025-03-14")}, {"markValue", u("done")}}), false},
        {"reduce marked held", action({{"action", u("mark")}, {"targetId", u("h2")}, {"date", u("2025-03-14")}, {"markValue", u("held")}}), true},
        {"mark tomorrow", action({{"action", u("mark")}, {"targetId", u("h2")}, {"date", u("2025-03-15")}, {"markValue", u("held")}}), false},
        {"mark an impossible day", action({{"action", u("mark")}, {"targetId", u("h2")}, {"date", u("2024-02-30")}, {"markValue", u("held")}}), false},
        {"later editable twin", action({{"action", u("update")}, {"targetId", u("h1")}}), true},
        {"update with a date", action({{"action", u("update")}, {"targetId", u("h1")}, {"date", u("2025-03-14")}, {"markValue", u("done")}}), false},
        {"goal reached in the future", action({{"module", u("goal")}, {"goalStatus", u("reached")}, {"reachedAt", u("2025-03-20T00:00:00Z")}}), false},
        {"goal open with reachedAt", action({{"module", u("goal")}, {"goalStatus", u("open")}, {"reachedAt", u("2025-03-10T00:00:00Z")}}), false},
        {"goal reached before", action({{"module", u("goal")}, {"goalStatus", u("reached")}, {"reachedAt", u("2025-03-10T00:00:00Z")}}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accepted(c.object), c.ok) << c.name;

    // The action names the default title and space p5, but the habit's own title and space p0 win,
    // so a mark cannot rename or move its target.
    const LocalAssistant::Answer marked = parse({action(
        {{"action", u("mark")}, {"targetId", u("h2")}, {"date", u("2025-03-14")}, {"markValue", u("held")}, {"spaceId", u("p5")}})});
    EXPECT_EQ(marked.moduleActions.first().title, u("Сахар"));
    EXPECT_EQ(marked.moduleActions.first().spaceId, u("p0"));
}

}  // namespace local_modules_test
