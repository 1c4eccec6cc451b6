/*
 * Holds the habits page fetched from the server and signals changes to whoever draws it. load
 * fetches the page, then publishes it to the widget bridge and sets the daily reminder. mark
 * changes the page first and puts the old mark back if the request fails, while applyWidgetMark,
 * create and update send first and then reload. The model can be destroyed while a coroutine
 * waits, so requests go through a copy of the client, and a QPointer is checked before members are
 * touched again.
 */
#include "DozudOru/habits/HabitsModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/root/WidgetBridge.h"
#include "ZazorKit/habits/HabitIcons.h"
#include "api/client/APIError.h"
#include "api/schema/Schemas/MarkHabitResponse.h"
#include "api/schema/Schemas/UnmarkHabitResponse.h"
#include "l10n/generated/Habits.h"
#include "platform/clock/Clock.h"
#include "platform/notifications/NotificationCenter.h"

#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>

using Components::Schemas::HabitMark;
using Components::Schemas::HabitsPage;

namespace habits_model {

// A refusal of these statuses will not change on a later try.
bool refusedForGood(const std::exception& error)
{
    // An error that isn't an APIError gives a null pointer here and counts as worth another try;
    // among API errors, 404 is final and 500 is not.
    const auto* refusal = dynamic_cast<const ZazorClient::APIError*>(&error);
    return refusal && QList<int>{400, 403, 404, 422}.contains(refusal->status);
}

QString kindWord(const HabitsModel::Habit& habit)
{
    return Components::Schemas::toRaw(habit.kind);
}

}  // namespace habits_model

HabitsModel::HabitsModel(ZazorClient client, bool enabled, Services services, QObject* parent)
    : QObject(parent), client_(std::move(client)), enabled_(enabled), services_(std::move(services))
{
    reminderRenewal_.setSingleShot(true);
    connect(&reminderRenewal_, &QTimer::timeout, this, [this] { scheduleReminder(); });
}

HabitsModel::HabitsModel(ZazorClient client, bool enabled, QObject* parent)
    : HabitsModel(std::move(client), enabled, Services(), parent)
{
}

QString HabitsModel::today()
{
    return HabitMath::today(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
}

QString HabitsModel::todayKey() const
{
    if (!services_.clock)
        return today();
    return HabitMath::today(services_.clock->now(), QTimeZone::systemTimeZone());
}

QList<HabitsModel::Habit> HabitsModel::active() const
{
    QList<Habit> found;
    if (page_)
        for (const Habit& habit : page_->habits)
            if (!habit.archivedAt)
                found.append(habit);
    return found;
}

QList<HabitsModel::Habit> HabitsModel::archived() const
{
    QList<Habit> found;
    if (page_)
        for (const Habit& habit : page_->habits)
            if (habit.archivedAt)
                found.append(habit);
    return found;
}

// Searches archived habits too, and returns a copy, which stays valid when the page is replaced.
std::optional<HabitsModel::Habit> HabitsModel::habit(const QString& id) const
{
    if (page_)
        for (const Habit& habit : page_->habits)
            if (habit.id == id)
                return habit;
    return std::nullopt;
}

QCoro::Task<> HabitsModel::load()
{
    if (!enabled_)
        co_return;
    ++loads_;
    QPointer<HabitsModel> self(this);
    const ZazorClient client = client_;
    // Several screens may load at once: an answer older than the page
    // already taken is dropped, and loading lasts until the last one ends.
    const quint64 asked = ++loadsAsked_;
    ++loadsRunning_;
    setLoading(true);
    std::optional<HabitsPage> answer;
    try {
        answer = co_await client.habits(todayKey());
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // With loads 1 and 2 running together and 2 answering first, pageAnswers_ becomes 2 and the
    // answer to 1 fails this test. It skips the next branch as well, leaving the failed state as
    // it was.
    if (answer && asked > pageAnswers_) {
        pageAnswers_ = asked;
        setPage(std::move(answer));
        setFailed(false);
    } else if (!answer) {
        // A failed refresh counts as a failure only when there is no earlier page to show.
        setFailed(!page_);
    }
    publish();
    co_await scheduleReminder();
    if (self)
        setLoading(--loadsRunning_ > 0);
}

HabitsModel::Line HabitsModel::line(const Habit& habit) const
{
    return HabitFigures::line(mathHabit(habit), marks(habit.id), todayKey());
}

QString HabitsModel::lineText(const Habit& habit) const
{
    return HabitFigures::text(mathHabit(habit).kind, line(habit));
}

std::optional<HabitsModel::HabitMarkValue> HabitsModel::markValue(const QString& habitId, const QString& day) const
{
    if (page_)
        for (const HabitMark& mark : page_->marks)
            if (mark.habitId == habitId && mark.date == day)
                return mark.value;
    return std::nullopt;
}

QList<HabitMath::Mark> HabitsModel::marks(const QString& habitId) const
{
    return page_ ? HabitFigures::marksOf(page_->marks, habitId) : QList<HabitMath::Mark>();
}

bool HabitsModel::isInFlight(const QString& habitId, const QString& day) const
{
    return inFlight_.contains(markKey(habitId, day));
}

std::optional<HabitMath::Stage> HabitsModel::islandStage(const QString& spaceId) const
{
    if (page_)
        for (const Components::Schemas::IslandSprout& sprout : page_->sprouts)
            if (sprout.spaceId == spaceId)
                return fromRaw<HabitMath::Stage>(Components::Schemas::toRaw(sprout.stage));
    return std::nullopt;
}

void HabitsModel::replaceMarks(const QString& habitId, const QString& day, const QList<HabitMark>& marks)
{
    if (!page_)
        return;
    // Edits a copy and hands it to setPage, which can then compare it with the old page and signal
    // only a real change. An empty list of marks clears the day.
    HabitsPage page = *page_;
    page.marks.removeIf([&](const HabitMark& mark) { return mark.habitId == habitId && mark.date == day; });
    page.marks.append(marks);
    setPage(std::move(page));
}

// Shows the new mark at once and sends it afterwards; an empty value removes the day's mark.
// Returns the energy from the server's answer, and 0 for a removal, a failure, a missing page or a
// day already being sent. The arguments are taken by value because they must survive the waits.
QCoro::Task<qint64> HabitsModel::mark(Habit habit, QString day, std::optional<HabitMarkValue> value,
                                      std::optional<QString> trigger)
{
    if (!page_)
        co_return 0;
    const QString key = markKey(habit.id, day);
    // One request per habit and day at a time: a second would take the unconfirmed mark for the
    // state to go back to.
    if (inFlight_.contains(key))
        co_return 0;
    inFlight_.insert(key);
    failedMarks_.remove(habit.id);

    QList<HabitMark> previous;
    for (const HabitMark& mark : page_->marks)
        if (mark.habitId == habit.id && mark.date == day)
            previous.append(mark);
    QList<HabitMark> marked;
    if (value)
        marked.append({habit.id, day, *value, trigger, std::nullopt});
    replaceMarks(habit.id, day, marked);
    publish();
    // replaceMarks signals only if the page differs; this signal also covers the in-flight and
    // failed state, as when the same mark is sent again.
    Q_EMIT changed();

    QPointer<HabitsModel> self(this);
    const ZazorClient client = client_;
    std::optional<qint64> energy;
    try {
        if (value) {
            const auto answer = co_await client.markHabit(habit.id, day, *value, trigger, QTimeZone::systemTimeZone());
            energy = answer.energy;
        } else {
            co_await client.unmarkHabit(habit.id, day);
            // Zero rather than empty: an empty energy means the request failed, and the removal
            // would be undone.
            energy = 0;
        }
    } catch (const std::exception&) {
    }
    if (!self)
        co_return 0;
    if (!energy) {
        replaceMarks(habit.id, day, previous);
        failedMarks_.insert(habit.id);
        publish();
        inFlight_.remove(key);
        Q_EMIT changed();
        co_return 0;
    }
    if (value) {
        lastEnergy_ = *energy;
        AppAnalytics::track(QStringLiteral("habit:mark"), {{QStringLiteral("kind"), habits_model::kindWord(habit)}});
    }
    inFlight_.remove(key);
    Q_EMIT changed();
    co_return *energy;
}

// Sends a mark handed over by the widget. True means it is finished with: stored, refused for
// good, or its habit is not on the page. False means it was not settled. Nothing is shown ahead of
// the answer; the page changes through the reload.
QCoro::Task<bool> HabitsModel::applyWidgetMark(QString habitId, std::optional<QString> day,
                                               std::optional<QString> value)
{
    if (!day || !enabled_)
        co_return false;
    const QString key = markKey(habitId, *day);
    if (inFlight_.contains(key))
        co_return false;
    // Taken before the load, so a second call for the same day that arrives during the wait is
    // turned away. While the model lives, each later exit has to release the key, or the day would
    // stay blocked.
    inFlight_.insert(key);
    QPointer<HabitsModel> self(this);
    if (!page_)
        co_await load();
    if (!self)
        co_return false;
    if (!page_) {
        inFlight_.remove(key);
        co_return false;
    }
    if (!habit(habitId)) {
        inFlight_.remove(key);
        co_return true;
    }
    const std::optional<HabitMarkValue> mark =
        value ? Components::Schemas::fromRaw<HabitMarkValue>(*value) : std::nullopt;
    const ZazorClient client = client_;
    bool settled = false;
    bool stored = false;
    try {
        if (mark)
            co_await client.markHabit(habitId, *day, *mark, std::nullopt, QTimeZone::systemTimeZone());
        else
            co_await client.unmarkHabit(habitId, *day);
        stored = true;
    } catch (const std::exception& error) {
        settled = habits_model::refusedForGood(error);
    }
    // The key is held through the reload, so mark can't start on this day until the reload has
    // ended.
    if (stored && self)
        co_await load();
    if (self)
        inFlight_.remove(key);
    co_return stored || settled;
}

// A failed request throws through to the caller, with nothing tracked or reloaded. A failed reload
// afterwards does not: load handles that itself, so the habit still counts as created.
QCoro::Task<> HabitsModel::create(Components::Schemas::CreateHabitBody body)
{
    QPointer<HabitsModel> self(this);
    const ZazorClient client = client_;
    const Habit created = co_await client.createHabit(std::move(body));
    AppAnalytics::track(QStringLiteral("habit:create"),
                        {{QStringLiteral("kind"), habits_model::kindWord(created)},
                         {QStringLiteral("privacy"), Components::Schemas::toRaw(created.privacy.mode)}});
    if (self)
        co_await load();
}

QCoro::Task<> HabitsModel::update(Habit habit, Components::Schemas::UpdateHabitBody body)
{
    QPointer<HabitsModel> self(this);
    const ZazorClient client = client_;
    co_await client.updateHabit(habit.id, std::move(body));
    if (self)
        co_await load();
}

// Reads "21:30" as (21, 30). "24:00", or text that doesn't give exactly two whole numbers, yields
// nothing.
std::optional<std::pair<int, int>> HabitsModel::reminderTime(const QString& text)
{
    QList<int> numbers;
    for (const QString& piece : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        bool whole = false;
        const int number = piece.toInt(&whole, 10);
        if (whole)
            numbers.append(number);
    }
    if (numbers.size() != 2)
        return std::nullopt;
    // A time no clock shows is ignored rather than passed on.
    if (numbers[0] < 0 || numbers[0] > 23 || numbers[1] < 0 || numbers[1] > 59)
        return std::nullopt;
    return std::pair(numbers[0], numbers[1]);
}

std::optional<std::pair<int, int>> HabitsModel::earliestReminder() const
{
    std::optional<std::pair<int, int>> earliest;
    for (const Habit& habit : active()) {
        if (!habit.remindAt)
            continue;
        const std::optional<std::pair<int, int>> time = reminderTime(*habit.remindAt);
        // Pairs compare by hour, then by minute, so (8, 45) comes before (9, 0).
        if (time && (!earliest || *time < *earliest))
            earliest = time;
    }
    return earliest;
}

// Keeps one reminder for all the habits, at the earliest time among the active ones, and removes
// it when no time is left or notifications aren't allowed. Runs after a load and again from the
// renewal timer.
QCoro::Task<> HabitsModel::scheduleReminder()
{
    NotificationCenter* center = services_.notifications;
    if (!center)
        co_return;
    QPointer<NotificationCenter> guard(center);
    QPointer<HabitsModel> self(this);
    const std::optional<std::pair<int, int>> time = earliestReminder();
    bool allowed = false;
    if (time) {
        try {
            allowed = services_.notificationsAllowed ? co_await services_.notificationsAllowed()
                                                     : co_await center->allowsNotifications();
        } catch (const std::exception&) {
        }
    }
    if (!self || !guard)
        co_return;
    if (!time || !allowed) {
        reminderRenewal_.stop();
        center->removePending({reminderIdentifier});
        co_return;
    }
    // The next moment the local clock shows that time, today or tomorrow.
    const QDateTime now = (services_.clock ? services_.clock->now() : QDateTime::currentDateTimeUtc()).toLocalTime();
    QDateTime fireAt(now.date(), QTime(time->first, time->second), Qt::LocalTime);
    // At exactly the set time the reminder moves to tomorrow, so the moment handed over lies ahead
    // of now.
    if (fireAt <= now)
        fireAt = QDateTime(now.date().addDays(1), QTime(time->first, time->second), Qt::LocalTime);
    NotificationCenter::Request request;
    request.identifier = reminderIdentifier;
    request.title = L10n::Habits::Reminder::title();
    request.body = L10n::Habits::Reminder::body();
    request.userInfo = {{QStringLiteral("urlPath"), QStringLiteral("/habits")}};
    request.fireAt = fireAt.toUTC();
    // A failure here is dropped and the renewal timer still starts. Its wait ends one second past
    // fireAt: at 20:59:50 for 21:00 it is 11 seconds, so the next pass finds 21:00 gone and picks
    // tomorrow.
    try {
        center->add(request);
    } catch (const std::exception&) {
    }
    // It repeats daily: once it has fired, the next day's is set.
    reminderRenewal_.start(std::chrono::milliseconds(now.msecsTo(fireAt) + 1000));
}

// Hands the active habits to the widget bridge, then calls onChange if it is set. Having no page
// is passed as an empty optional, which stays distinct from an empty list, the case of a page
// without active habits.
void HabitsModel::publish()
{
    if (!page_) {
        WidgetBridge::setHabits(std::nullopt);
    } else {
        const QString day = todayKey();
        QList<WidgetSnapshot::Habit> rows;
        for (const Habit& habit : active()) {
            const Line figures = line(habit);
            WidgetSnapshot::Habit row;
            row.id = habit.id;
            row.title = habit.title;
            row.symbol = HabitIcons::symbol(habit.icon);
            row.kind = habits_model::kindWord(habit);
            if (const std::optional<HabitMarkValue> value = markValue(habit.id, day))
                row.today = Components::Schemas::toRaw(*value);
            row.day = day;
            row.line = HabitFigures::text(mathHabit(habit).kind, figures);
            row.streak = figures.streak;
            row.stage = toRaw(figures.stage);
            rows.append(row);
        }
        WidgetBridge::setHabits(rows);
    }
    if (onChange)
        onChange();
}

// Signals only when the page differs, so reloading the same data doesn't make listeners redraw.
// setLoading and setFailed keep the same rule.
void HabitsModel::setPage(std::optional<HabitsPage> page)
{
    if (page_ == page)
        return;
    page_ = std::move(page);
    Q_EMIT changed();
}

void HabitsModel::setLoading(bool loading)
{
    if (loading_ == loading)
        return;
    loading_ = loading;
    Q_EMIT changed();
}

void HabitsModel::setFailed(bool failed)
{
    if (failed_ == failed)
        return;
    failed_ = failed;
    Q_EMIT changed();
}
