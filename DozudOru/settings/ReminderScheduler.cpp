#include "DozudOru/settings/ReminderScheduler.h"

#include "DozudOru/app/AppPreferences.h"
#include "ZazorKit/tasks/Calendar.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

#include <algorithm>

namespace reminder_scheduler {

Q_LOGGING_CATEGORY(log, "app.zazor.client.reminders")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

bool morningOn()
{
    return AppPreferences::storedBehaviorEnabled(QStringLiteral("morningSummary"));
}

// Authorised, provisional or for the moment: what lets a plan be submitted.
bool submits(NotificationCenter::Authorization status)
{
    using A = NotificationCenter::Authorization;
    return status == A::authorized || status == A::provisional || status == A::ephemeral;
}

}  // namespace reminder_scheduler

ReminderScheduler::ReminderScheduler(LocalStore& store, QString userId, NotificationCenter& notifications,
                                     Clock& clock, QObject* parent)
    : QObject(parent), store_(store), userId_(std::move(userId)), notifications_(notifications), clock_(clock)
{
    coalesce_.setSingleShot(true);
    coalesce_.setInterval(coalesceMs);
    connect(&coalesce_, &QTimer::timeout, this, &ReminderScheduler::flushChanges);
    renew_.setSingleShot(true);
    connect(&renew_, &QTimer::timeout, this, &ReminderScheduler::rescheduleNow);
}

void ReminderScheduler::start()
{
    if (started_)
        return;
    started_ = true;
    connect(&store_, &LocalStore::itemsChanged, this, &ReminderScheduler::follow);
    rescheduleNow();
}

void ReminderScheduler::rescheduleNow()
{
    coalesce_.stop();
    due_ = false;
    const quint64 pass = ++pass_;
    run(QPointer<ReminderScheduler>(this), plan(), pass);
}

// A change matters when the row had or has a reminder time, or, while the
// morning summaries are on, whatever it is (they count the day's items).
// Changes are gathered for a moment, so that a burst (a sync's commits, a
// drag over many rows) is planned once.
void ReminderScheduler::follow(const ItemChanges& changes)
{
    const bool morning = reminder_scheduler::morningOn();
    for (const ItemChange& change : changes) {
        const bool had = change.before && change.before->remindAt;
        const bool has = change.after && change.after->remindAt;
        if (had || has || morning) {
            due_ = true;
            break;
        }
    }
    if (due_ && !coalesce_.isActive())
        coalesce_.start();
}

void ReminderScheduler::flushChanges()
{
    coalesce_.stop();
    if (due_)
        rescheduleNow();
}

QList<ReminderPlan::Entry> ReminderScheduler::earliest(const QDateTime& now) const
{
    // Pages of the earliest reminder times until the plan is full: items
    // that remind someone else are skipped on the way.
    QList<Item> reminding;
    try {
        for (int offset = 0;;) {
            const QList<Item> page = store_.itemsToRemind(now, planLimit, offset);
            for (const Item& item : page)
                if (item.reminderRecipients().contains(userId_))
                    reminding.append(item);
            offset += int(page.size());
            if (page.size() < planLimit || reminding.size() >= planLimit)
                break;
        }
    } catch (const std::exception& error) {
        reminder_scheduler::note("open items not read:", error.what());
    }
    return ReminderPlan::entries(reminding, userId_, now, planLimit);
}

QList<ReminderPlan::Entry> ReminderScheduler::mornings(const QDateTime& now) const
{
    QList<Item> open;
    try {
        open = store_.items(LocalStore::Filter::open());
    } catch (const std::exception& error) {
        reminder_scheduler::note("open items not read:", error.what());
    }
    return ReminderPlan::mornings(open, userId_, int(AppPreferences::storedSummaryAt()), now, Calendar::current());
}

ReminderScheduler::Plan ReminderScheduler::plan() const
{
    Plan plan;
    plan.now = clock_.now();
    const bool morning = reminder_scheduler::morningOn();
    plan.cap = morning ? capWithMornings : planLimit;
    plan.items = earliest(plan.now).mid(0, plan.cap);
    if (morning)
        plan.mornings = mornings(plan.now);
    return plan;
}

NotificationCenter::Request ReminderScheduler::request(const ReminderPlan::Entry& entry)
{
    NotificationCenter::Request request;
    request.identifier = entry.id;
    request.title = entry.title;
    request.body = entry.body;
    request.fireAt = entry.fireAt;
    request.userInfo.insert(QStringLiteral("urlPath"), entry.id.startsWith(morningPrefix)
                                                           ? QStringLiteral("/today")
                                                           : QStringLiteral("/items/") + entry.id);
    return request;
}

void ReminderScheduler::withdrawAllBut(const QSet<QString>& wanted)
{
    QStringList gone;
    for (const QString& id : notifications_.pendingIdentifiers())
        if (id != keptIdentifier && !wanted.contains(id))
            gone.append(id);
    if (!gone.isEmpty())
        notifications_.removePending(gone);
}

void ReminderScheduler::renewAt(const std::optional<QDateTime>& when)
{
    renew_.stop();
    if (!when)
        return;
    // A day at most: the application plans each new day again anyway.
    const qint64 wait = std::clamp<qint64>(clock_.now().msecsTo(*when) + 1000, 0, 24 * 3600 * 1000);
    renew_.start(int(wait));
}

QCoro::Task<> ReminderScheduler::run(QPointer<ReminderScheduler> self, Plan plan, quint64 pass)
{
    if (!self)
        co_return;
    const QDateTime horizon = plan.now.addDays(horizonDays);
    if (plan.items.isEmpty() && plan.mornings.isEmpty()) {
        // Nothing to remind of: what is pending goes, with or without the
        // permission.
        self->withdrawAllBut({});
        self->renewAt(std::nullopt);
        ++self->submitted_;
        if (!self->onScheduled)
            co_return;
        const bool allowed = co_await self->notifications_.allowsNotifications();
        if (self && pass == self->pass_ && self->onScheduled)
            self->onScheduled(allowed ? std::optional<QDateTime>(horizon) : std::nullopt);
        co_return;
    }
    const NotificationCenter::Authorization status = co_await self->notifications_.authorization();
    // Overtaken while waiting: the newer pass plans afresh.
    if (!self || pass != self->pass_)
        co_return;
    ++self->submitted_;
    if (!reminder_scheduler::submits(status)) {
        // The requests already pending stay as they are.
        if (self->onScheduled)
            self->onScheduled(std::nullopt);
        co_return;
    }
    QSet<QString> wanted;
    for (const QList<ReminderPlan::Entry>* list : {&plan.items, &plan.mornings})
        for (const ReminderPlan::Entry& entry : *list)
            wanted.insert(entry.id);
    self->withdrawAllBut(wanted);
    // Submitting an identifier again replaces its pending request.
    for (const QList<ReminderPlan::Entry>* list : {&plan.items, &plan.mornings})
        for (const ReminderPlan::Entry& entry : *list)
            self->notifications_.add(request(entry));
    const bool cut = plan.items.size() >= plan.cap;
    const QDateTime until = cut ? plan.items.last().fireAt : horizon;
    self->renewAt(cut ? std::optional<QDateTime>(until) : std::nullopt);
    if (self->onScheduled)
        self->onScheduled(until);
}

void ReminderScheduler::removeAllNotifications(NotificationCenter& notifications)
{
    notifications.removePending(notifications.pendingIdentifiers());
    notifications.removeDelivered(notifications.deliveredIdentifiers());
}
