// The application state's part of the on-device assistant: the context it
// answers from without the service, gathered here and kept in the account's
// local store.

#include "DozudOru/app/AppData.h"

#include "ZazorKit/tasks/HabitMath.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Person.h"
#include "api/schema/Schemas/AiAssignee.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/HabitsPage.h"
#include "l10n/generated/Item.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimeZone>

namespace app_data_assistant_context {

Q_LOGGING_CATEGORY(log, "app.zazor.client.assistant")

using Components::Schemas::AiAssignee;
using Components::Schemas::Goal;
using Components::Schemas::Habit;

const QString metaKey = QStringLiteral("localAssistantContext");
// Goals first, then habits; the rest is left out.
constexpr qsizetype mostModules = 200;

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* detail)
{
    qCInfo(log) << "the on-device assistant's context keeps its last value:" << detail;
}

bool isPrivate(const Space& space)
{
    return space.encMode == QLatin1String("private");
}

QJsonValue assignee(AiAssignee::KindPayload kind, const QString& id, const QString& name, std::optional<bool> me)
{
    AiAssignee person;
    person.kind = kind;
    person.id = id;
    person.name = name;
    person.me = me;
    return person.toJson();
}

// Who can be given a task in a circle's spaces: its active members with a
// name, then its persons without an account of their own.
QJsonArray people(const FamilyCircle& circle, const QList<Person>& persons, const QString& userId)
{
    QJsonArray people;
    for (const FamilyCircleMember& member : circle.members) {
        const std::optional<QString> name = member.alias ? member.alias : member.name;
        if (member.status == QLatin1String("active") && name)
            people.append(assignee(AiAssignee::KindPayload::user, member.userId, *name, member.userId == userId));
    }
    for (const Person& person : persons) {
        if (!person.linkedUserId)
            people.append(assignee(AiAssignee::KindPayload::person, person.id, person.name, std::nullopt));
    }
    return people;
}

QJsonObject goalEntity(const Goal& goal)
{
    QJsonObject entity{{"id", goal.id},
                       {"module", "goal"},
                       {"spaceId", goal.spaceId},
                       {"title", *goal.title},
                       {"editable", goal.viewer != Goal::ViewerPayload::helper},
                       {"status", toRaw(goal.status)}};
    if (goal.dueAt)
        entity.insert("dueAt", goal.dueAt->toUTC().toString(Qt::ISODate));
    return entity;
}

QJsonObject habitEntity(const Habit& habit)
{
    return {{"id", habit.id},     {"module", "habit"},         {"spaceId", habit.spaceId}, {"title", habit.title},
            {"editable", true}, {"kind", toRaw(habit.kind)}, {"target", habit.target}};
}

// The goals (open ones first) and then the habits of the spaces allowed.
QJsonArray moduleEntities(const QList<Goal>& goals, const QList<Habit>& habits, const QSet<QString>& allowed)
{
    QJsonArray modules;
    for (const Goal& goal : goals) {
        if (allowed.contains(goal.spaceId) && goal.viewer != Goal::ViewerPayload::helper && goal.title)
            modules.append(goalEntity(goal));
    }
    for (const Habit& habit : habits) {
        if (allowed.contains(habit.spaceId) && !habit.archivedAt)
            modules.append(habitEntity(habit));
    }
    while (modules.size() > mostModules)
        modules.removeLast();
    return modules;
}

// The spaces that are not private, each with the people of its circle, or
// with the user alone.
QJsonArray placeEntries(const QList<Space>& spaces, const QHash<QString, QJsonArray>& peopleByCircle,
                  const QString& userId)
{
    QJsonArray places;
    for (const Space& space : spaces) {
        if (isPrivate(space))
            continue;
        const QJsonArray people = space.owner.kind == QLatin1String("circle")
            ? peopleByCircle.value(space.owner.id)
            : QJsonArray{assignee(AiAssignee::KindPayload::user, userId, L10n::Item::Card::assigneeMe(), true)};
        places.append(QJsonObject{{"id", space.id}, {"name", space.name}, {"people", people}});
    }
    return places;
}

}  // namespace app_data_assistant_context

QCoro::Task<> AppData::localAssistantContext()
{
    using namespace app_data_assistant_context;
    const QPointer<AppData> self(this);
    const ZazorClient client = client_;
    const QString userId = userId_;
    const bool guest = isLocal_;
    try {
        const QList<Space> spaces = co_await client.spaces();
        if (!self)
            co_return;
        store_->saveSpaces(spaces);
        // Each awaited task in a statement of its own: g++ 12 mishandles
        // them inside larger expressions.
        const QList<FamilyCircle> circles = co_await client.circles();
        QHash<QString, QJsonArray> peopleByCircle;
        for (const FamilyCircle& circle : circles) {
            const QList<Person> persons = co_await client.persons(circle.id);
            peopleByCircle.insert(circle.id, people(circle, persons, userId));
        }
        // A guest has no goals or habits, and the guest workspace refuses them.
        QList<Goal> goals;
        QList<Habit> habits;
        if (!guest) {
            goals = co_await client.goals(false);
            const QList<Goal> archived = co_await client.goals(true);
            goals += archived;
            if (!self)
                co_return;
            const QString today = HabitMath::today(now(), QTimeZone::systemTimeZone());
            const Components::Schemas::HabitsPage page = co_await client.habits(today);
            habits = page.habits;
        }
        if (!self)
            co_return;
        QSet<QString> allowed;
        for (const Space& space : spaces) {
            if (!isPrivate(space))
                allowed.insert(space.id);
        }
        const QJsonObject context{{"places", placeEntries(spaces, peopleByCircle, userId)},
                                  {"modules", moduleEntities(goals, habits, allowed)}};
        store_->setMeta(metaKey, QString::fromUtf8(QJsonDocument(context).toJson(QJsonDocument::Compact)));
    } catch (const std::exception& error) {
        note(error.what());
    }
}
