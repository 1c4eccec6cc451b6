// The application state's part of the on-device assistant: the context it
// answers from without the service, gathered here and kept in the account's
// local store.

#include "DozudOru/app/AppData.h"

#include "ZazorKit/assistant/LocalAssistantContext.h"

#include "ZazorKit/tasks/HabitMath.h"
#include "api/client/APIError.h"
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
using LocalModules::Entity;
using Place = LocalAssistant::Context::Place;

const QString metaKey = QStringLiteral("localAssistantContext");
// Goals first, then habits; the rest is left out.
constexpr qsizetype mostModules = 200;

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* detail)
{
    qCInfo(log) << "the on-device assistant's context:" << detail;
}

bool isPrivate(const Space& space)
{
    return space.encMode == QLatin1String("private");
}

AiAssignee assignee(AiAssignee::KindPayload kind, const QString& id, const QString& name, std::optional<bool> me)
{
    AiAssignee person;
    person.kind = kind;
    person.id = id;
    person.name = name;
    person.me = me;
    return person;
}

// Who can be given a task in a circle's spaces: its active members with a
// name, then its persons without an account of their own.
QList<AiAssignee> people(const FamilyCircle& circle, const QList<Person>& persons, const QString& userId)
{
    QList<AiAssignee> people;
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

Entity goalEntity(const Goal& goal)
{
    Entity entity{goal.id, QStringLiteral("goal"), goal.spaceId, *goal.title,
                  goal.viewer == Goal::ViewerPayload::owner || goal.viewer == Goal::ViewerPayload::member};
    entity.status = toRaw(goal.status);
    if (goal.dueAt)
        entity.dueAt = goal.dueAt->toUTC().toString(Qt::ISODate);
    return entity;
}

Entity habitEntity(const Habit& habit)
{
    Entity entity{habit.id, QStringLiteral("habit"), habit.spaceId, habit.title, true};
    entity.kind = toRaw(habit.kind);
    entity.target = habit.target;
    return entity;
}

// The goals (open ones first) and then the habits of the spaces allowed.
QList<Entity> moduleEntities(const QList<Goal>& goals, const QList<Habit>& habits, const QSet<QString>& allowed)
{
    QList<Entity> modules;
    for (const Goal& goal : goals) {
        if (allowed.contains(goal.spaceId) && goal.viewer != Goal::ViewerPayload::helper && goal.title)
            modules.append(goalEntity(goal));
    }
    for (const Habit& habit : habits) {
        if (allowed.contains(habit.spaceId) && !habit.archivedAt)
            modules.append(habitEntity(habit));
    }
    if (modules.size() > mostModules)
        modules.resize(mostModules);
    return modules;
}

// The spaces that are not private, each with the people of its circle, or
// with the user alone.
QList<Place> placeEntries(const QList<Space>& spaces, const QHash<QString, QList<AiAssignee>>& peopleByCircle,
                          const QString& userId)
{
    QList<Place> places;
    for (const Space& space : spaces) {
        if (isPrivate(space))
            continue;
        const QList<AiAssignee> people =
            space.owner.kind == QLatin1String("circle")
                ? peopleByCircle.value(space.owner.id)
                : QList<AiAssignee>{assignee(AiAssignee::KindPayload::user, userId, L10n::Item::Card::assigneeMe(), true)};
        places.append(Place{space.id, space.name, people});
    }
    return places;
}

QSet<QString> allowedSpaces(const QList<Space>& spaces)
{
    QSet<QString> allowed;
    for (const Space& space : spaces) {
        if (!isPrivate(space))
            allowed.insert(space.id);
    }
    return allowed;
}

// The cached context, or none when there is none or it does not read.
std::optional<LocalAssistant::Context> cached(LocalStore& store)
{
    try {
        const std::optional<QString> text = store.meta(metaKey);
        if (!text)
            return std::nullopt;
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(text->toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        return LocalAssistant::Context::fromJson(json.object());
    } catch (const std::exception& error) {
        note(error.what());
        return std::nullopt;
    }
}

// Awaits one of several fetches started together. A failure is kept in
// `failure` (the first one wins) and gives an empty value, so that the
// fetches after it are still awaited before the refresh gives up.
template <typename T>
QCoro::Task<T> joined(QCoro::Task<T> fetch, std::exception_ptr& failure)
{
    try {
        T value = co_await std::move(fetch);
        co_return value;
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    co_return T();
}

}  // namespace app_data_assistant_context

QCoro::Task<> AppData::refreshLocalAssistantContext()
{
    using namespace app_data_assistant_context;
    const QPointer<AppData> self(this);
    const ZazorClient client = client_;
    const QString userId = userId_;
    // Fetches started together are all awaited, a failed one too: none may
    // outlive the client they were started on.
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<Space>> spacesFetch = client.spaces();
        QCoro::Task<QList<FamilyCircle>> circlesFetch = client.circles();
        const QList<Space> spaces = co_await joined(std::move(spacesFetch), failure);
        // A failed save ends the refresh too, once the circles are in.
        if (self && !failure) {
            try {
                store_->saveSpaces(spaces);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        const QList<FamilyCircle> circles = co_await joined(std::move(circlesFetch), failure);
        if (failure)
            std::rethrow_exception(failure);
        if (!self)
            co_return;
        QHash<QString, QList<AiAssignee>> peopleByCircle;
        for (const FamilyCircle& circle : circles) {
            const QList<Person> persons = co_await client.persons(circle.id);
            peopleByCircle.insert(circle.id, people(circle, persons, userId));
        }
        const QString today = HabitMath::today(now(), QTimeZone::systemTimeZone());
        QCoro::Task<QList<Goal>> openFetch = client.goals(false);
        QCoro::Task<QList<Goal>> archivedFetch = client.goals(true);
        QCoro::Task<Components::Schemas::HabitsPage> habitsFetch = client.habits(today);
        QList<Goal> goals = co_await joined(std::move(openFetch), failure);
        const QList<Goal> archived = co_await joined(std::move(archivedFetch), failure);
        const Components::Schemas::HabitsPage page = co_await joined(std::move(habitsFetch), failure);
        if (failure)
            std::rethrow_exception(failure);
        goals += archived;
        const QList<Habit>& habits = page.habits;
        if (!self)
            co_return;
        const LocalAssistant::Context context(placeEntries(spaces, peopleByCircle, userId), std::nullopt,
                                             moduleEntities(goals, habits, allowedSpaces(spaces)));
        store_->setMeta(metaKey,
                        QString::fromUtf8(QJsonDocument(context.toJson().toObject()).toJson(QJsonDocument::Compact)));
    } catch (const ZazorClient::APIError& error) {
        // The guest workspace keeps goals and habits for an account: its
        // refusal is its answer, and the context stays as it was stored.
        if (error.code != QLatin1String("account_required"))
            note(error.what());
    } catch (const std::exception& error) {
        note(error.what());
    }
}

LocalAssistant::Context AppData::localAssistantContext() const
{
    using namespace app_data_assistant_context;
    QList<Space> spaces;
    try {
        spaces = store_->spaces();
    } catch (const std::exception& error) {
        note(error.what());
    }
    const std::optional<LocalAssistant::Context> stored = cached(*store_);
    LocalAssistant::Context context = stored.value_or(LocalAssistant::Context());
    // Without a gathered context the stored spaces stand in, without people.
    if (!stored) {
        for (const Space& space : spaces)
            context.places.append(Place{space.id, space.name, {}});
    }
    const QSet<QString> allowed = allowedSpaces(spaces);
    context.places.removeIf([&](const Place& place) { return !allowed.contains(place.id); });
    if (context.modules)
        context.modules->removeIf([&](const Entity& entity) { return !allowed.contains(entity.spaceId); });
    context.tasks = QList<Item>();
    try {
        context.tasks = store_->items(LocalStore::Filter::all());
    } catch (const std::exception& error) {
        note(error.what());
    }
    return context;
}
