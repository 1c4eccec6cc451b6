#include "DozudOru/settings/ReminderScheduler.h"

#include "DozudOru/app/AppPreferences.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ReminderPlan.h"
#include "l10n/generated/Reminder.h"
#include "platform/clock/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>

namespace reminder_scheduler {

Q_LOGGING_CATEGORY(log, "app.zazor.client.reminders")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

}  // namespace reminder_scheduler

ReminderScheduler::ReminderScheduler(LocalStore& store, QString userId, NotificationCenter& notifications,
                                     Clock& clock, QObject* parent)
    : QObject(parent), store_(store), userId_(std::move(userId)), notifications_(notifications), clock_(clock)
{
    coalesce_.setSingleShot(true);
    coalesce_.setInterval(coalesceMs);
    connect(&coalesce_, &QTimer::timeout, this, &ReminderScheduler::flushChanges);
}

void ReminderScheduler::start()
{
    if (started_)
        return;
    started_ = true;
    connect(&store_, &LocalStore::itemsChanged, this, &ReminderScheduler::follow);
    rescheduleNow();
}

ReminderScheduler::Replan ReminderScheduler::whole()
{
    const QDateTime now = clock_.now();
    Replan replan;
    replan.windowEnd = now.addDays(windowDays);
    try {
        replan.items = store_.itemsToRemind(now, *replan.windowEnd);
    } catch (const std::exception& error) {
        reminder_scheduler::note("open items not read:", error.what());
    }
    plannedAt_ = now;
    windowEnd_ = replan.windowEnd;
    return replan;
}

void ReminderScheduler::rescheduleNow()
{
    // A whole plan covers whatever was gathered.
    coalesce_.stop();
    gathered_.clear();
    wholeDue_ = false;
    startPass(whole());
}

// Only rows that had or have a reminder time matter. They are gathered for
// a moment, so that a burst of changes (a sync's commits, a drag over many
// rows) is planned once.
void ReminderScheduler::follow(const ItemChanges& changes)
{
    const QDateTime now = clock_.now();
    if (!plannedAt_ || !planAllowed_ || plannedAt_->secsTo(now) >= 24 * 3600 || now < *plannedAt_) {
        wholeDue_ = true;
    } else {
        for (const ItemChange& change : changes) {
            const bool had = change.before && change.before->remindAt;
            const bool has = change.after && change.after->remindAt;
            if (had || has)
                gathered_.insert(change.id);
        }
    }
    if ((wholeDue_ || !gathered_.isEmpty()) && !coalesce_.isActive())
        coalesce_.start();
}

void ReminderScheduler::flushChanges()
{
    coalesce_.stop();
    if (wholeDue_) {
        rescheduleNow();
        return;
    }
    if (gathered_.isEmpty())
        return;
    QStringList ids(gathered_.cbegin(), gathered_.cend());
    gathered_.clear();
    startPass(partial(std::move(ids)));
}

ReminderScheduler::Replan ReminderScheduler::partial(QStringList ids)
{
    ids.sort();
    Replan replan;
    try {
        replan.items = store_.itemsByIds(ids);
    } catch (const std::exception& error) {
        reminder_scheduler::note("changed items not read:", error.what());
    }
    replan.itemIds = std::move(ids);
    return replan;
}

// A pass still waiting is overtaken: the new one takes over its items (a
// whole plan when either is one), so that nothing it was to change is lost.
void ReminderScheduler::startPass(Replan replan)
{
    if (running_ && replan.itemIds) {
        if (!runningIds_) {
            replan = whole();
        } else {
            QSet<QString> ids(replan.itemIds->cbegin(), replan.itemIds->cend());
            ids.unite(QSet<QString>(runningIds_->cbegin(), runningIds_->cend()));
            replan = partial(QStringList(ids.cbegin(), ids.cend()));
        }
    }
    running_ = true;
    runningIds_ = replan.itemIds;
    schedule(QPointer<ReminderScheduler>(this), std::move(replan), ++pass_);
}

QList<NotificationCenter::Request> ReminderScheduler::mornings(const QDateTime& now) const
{
    QList<NotificationCenter::Request> requests;
    if (!AppPreferences::storedBehaviorEnabled(QStringLiteral("morningSummary")))
        return requests;
    QList<Item> open;
    try {
        open = store_.items(LocalStore::Filter::open());
    } catch (const std::exception& error) {
        reminder_scheduler::note("open items not read:", error.what());
    }
    const int at = int(AppPreferences::storedSummaryAt());
    for (const ReminderPlan::Entry& entry : ReminderPlan::mornings(open, userId_, at, now, Calendar::current())) {
        NotificationCenter::Request request;
        request.identifier = identifierPrefix + entry.id;
        request.title = entry.title;
        request.body = entry.body;
        request.fireAt = entry.fireAt;
        request.userInfo.insert(QStringLiteral("urlPath"), QStringLiteral("/today"));
        requests.append(request);
    }
    return requests;
}

QCoro::Task<> ReminderScheduler::schedule(QPointer<ReminderScheduler> self, Replan replan, quint64 pass)
{
    if (!self)
        co_return;
    const bool allowed = co_await self->notifications_.allowsNotifications();
    // Overtaken while waiting: the newer pass plans these items too.
    if (!self || pass != self->pass_)
        co_return;
    self->running_ = false;
    ++self->submitted_;
    NotificationCenter& notifications = self->notifications_;
    QStringList ours;
    if (replan.itemIds) {
        for (const QString& id : *replan.itemIds)
            ours.append(identifierPrefix + id);
    } else {
        for (const QString& id : notifications.pendingIdentifiers()) {
            if (id.startsWith(identifierPrefix))
                ours.append(id);
        }
    }
    notifications.removePending(ours);
    if (allowed) {
        const QDateTime now = self->clock_.now();
        const std::optional<QDateTime> until = self->windowEnd_;
        for (const Item& item : replan.items) {
            if (item.status != ItemStatus::open || !item.remindAt || *item.remindAt <= now || (until && *item.remindAt > *until)
                || !item.concerns(self->userId_))
                continue;
            NotificationCenter::Request request;
            request.identifier = identifierPrefix + item.id;
            request.title = L10n::Reminder::title();
            request.body = item.title;
            request.fireAt = item.remindAt;
            request.userInfo.insert(QStringLiteral("urlPath"), QStringLiteral("/items/") + item.id);
            notifications.add(request);
        }
        if (!replan.itemIds) {
            for (const NotificationCenter::Request& request : self->mornings(now))
                notifications.add(request);
        }
    }
    // Only a plan of the whole window tells how far it reaches.
    if (replan.itemIds)
        co_return;
    self->planAllowed_ = allowed;
    if (self->onScheduled)
        self->onScheduled(allowed ? replan.windowEnd : std::nullopt);
}

void ReminderScheduler::removeAllNotifications(NotificationCenter& notifications)
{
    notifications.removePending(notifications.pendingIdentifiers());
    notifications.removeDelivered(notifications.deliveredIdentifiers());
}
