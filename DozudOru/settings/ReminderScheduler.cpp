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
    // Every committed change of the items plans the reminders again.
    connect(&store_, &LocalStore::committed, this, [this](const QStringList& tables) {
        if (tables.contains(QStringLiteral("item")))
            rescheduleNow();
    });
    rescheduleNow();
}

void ReminderScheduler::rescheduleNow()
{
    QList<Item> items;
    try {
        items = store_.items(LocalStore::Filter::open());
    } catch (const std::exception& error) {
        reminder_scheduler::note("open items not read:", error.what());
    }
    schedule(QPointer<ReminderScheduler>(this), items);
}

QCoro::Task<> ReminderScheduler::schedule(QPointer<ReminderScheduler> self, QList<Item> items)
{
    if (!self)
        co_return;
    const bool allowed = co_await self->notifications_.allowsNotifications();
    if (!self)
        co_return;
    NotificationCenter& notifications = self->notifications_;
    QStringList ours;
    for (const QString& id : notifications.pendingIdentifiers()) {
        if (id.startsWith(identifierPrefix))
            ours.append(id);
    }
    notifications.removePending(ours);
    std::optional<QDateTime> windowEnd;
    if (allowed) {
        const QDateTime now = self->clock_.now();
        windowEnd = now.addDays(windowDays);
        for (const Item& item : items) {
            if (!item.remindAt || *item.remindAt <= now || *item.remindAt > *windowEnd || !item.concerns(self->userId_))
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
    if (self->onScheduled)
        self->onScheduled(windowEnd);
}

void ReminderScheduler::removeAllNotifications(NotificationCenter& notifications)
{
    notifications.removePending(notifications.pendingIdentifiers());
    notifications.removeDelivered(notifications.deliveredIdentifiers());
}
