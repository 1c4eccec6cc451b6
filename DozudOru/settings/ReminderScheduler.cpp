#include "DozudOru/settings/ReminderScheduler.h"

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
    schedule(QPointer<ReminderScheduler>(this), std::move(replan));
}

// Only rows that had or have a reminder time matter; those reminding in
// the window now are read again for their texts.
void ReminderScheduler::follow(const ItemChanges& changes)
{
    const QDateTime now = clock_.now();
    if (!plannedAt_ || !planAllowed_ || plannedAt_->secsTo(now) >= 24 * 3600 || now < *plannedAt_) {
        rescheduleNow();
        return;
    }
    const qint64 from = now.toMSecsSinceEpoch();
    const qint64 until = windowEnd_->toMSecsSinceEpoch();
    Replan replan;
    replan.itemIds = QStringList();
    QStringList reminding;
    for (const ItemChange& change : changes) {
        const bool had = change.before && change.before->remindAt;
        const bool has = change.after && change.after->remindAt;
        if (!had && !has)
            continue;
        replan.itemIds->append(change.id);
        if (has && change.after->isOpen() && *change.after->remindAt > from && *change.after->remindAt <= until)
            reminding.append(change.id);
    }
    if (replan.itemIds->isEmpty())
        return;
    try {
        replan.items = store_.itemsByIds(reminding);
    } catch (const std::exception& error) {
        reminder_scheduler::note("changed items not read:", error.what());
    }
    schedule(QPointer<ReminderScheduler>(this), std::move(replan));
}

QCoro::Task<> ReminderScheduler::schedule(QPointer<ReminderScheduler> self, Replan replan)
{
    if (!self)
        co_return;
    const bool allowed = co_await self->notifications_.allowsNotifications();
    if (!self)
        co_return;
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
        for (const Item& item : replan.items) {
            if (!item.remindAt || *item.remindAt <= now || !item.concerns(self->userId_))
                continue;
            NotificationCenter::Request request;
            request.identifier = identifierPrefix + item.id;
            request.title = L10n::Reminder::title();
            request.body = item.title;
            request.fireAt = item.remindAt;
            request.userInfo.insert(QStringLiteral("urlPath"), QStringLiteral("/items/") + item.id);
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
