#pragma once

#include "ZazorKit/tasks/ReminderPlan.h"
#include "platform/notifications/NotificationCenter.h"
#include "store/ItemChange.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <functional>
#include <optional>

class Clock;
class LocalStore;

// The local reminders of an account: the earliest reminder times of the
// open items become notifications of the running program, with a morning
// summary for each of the next days while that switch is on. Every pass
// plans from scratch: the earliest reminding items are read through the
// store's index of reminder times, requests no longer planned are
// withdrawn (the habits' evening reminder stays) and the plan is submitted.
// Without the permission nothing pending is touched, unless nothing is
// planned at all.
//
// Changes that come in quick succession are gathered and planned in one
// pass. Passes can overlap at their wait for the permission: only the
// newest one submits.
class ReminderScheduler : public QObject {
    Q_OBJECT
public:
    ReminderScheduler(LocalStore& store, QString userId, NotificationCenter& notifications, Clock& clock,
                      QObject* parent = nullptr);

    // How far ahead this computer holds the user's reminders after a pass,
    // or none when it could submit none.
    std::function<void(std::optional<QDateTime>)> onScheduled;

    // Follows the store's open items; nothing when already started.
    void start();
    // Plans the reminders of the open items now.
    void rescheduleNow();
    // Plans the gathered changes now instead of after the pause.
    void flushChanges();
    // How many passes were started and how many reached the system.
    quint64 passesStarted() const { return pass_; }
    quint64 passesSubmitted() const { return submitted_; }

    // Removes every notification of the application, waiting and shown.
    static void removeAllNotifications(NotificationCenter& notifications);

    // The most item reminders asked of the plan, and those submitted while
    // the morning summaries take up to seven places.
    static constexpr int planLimit = 60;
    static constexpr int capWithMornings = 53;
    // The horizon when the plan held everything ahead.
    static constexpr qint64 horizonDays = 365;
    // The habits' daily reminder, which the habits keep themselves.
    static inline const QString keptIdentifier = QStringLiteral("habits:evening");
    static inline const QString morningPrefix = QStringLiteral("morning:");
    // Changes within this pause of one another are planned together.
    static constexpr int coalesceMs = 50;

    // The notification request of one planned entry.
    static NotificationCenter::Request request(const ReminderPlan::Entry& entry);

private:
    struct Plan {
        QList<ReminderPlan::Entry> items;
        QList<ReminderPlan::Entry> mornings;
        int cap = planLimit;
        QDateTime now;
    };
    void follow(const ItemChanges& changes);
    Plan plan() const;
    QList<ReminderPlan::Entry> earliest(const QDateTime& now) const;
    QList<ReminderPlan::Entry> mornings(const QDateTime& now) const;
    void withdrawAllBut(const QSet<QString>& wanted);
    void renewAt(const std::optional<QDateTime>& when);
    static QCoro::Task<> run(QPointer<ReminderScheduler> self, Plan plan, quint64 pass);

    LocalStore& store_;
    QString userId_;
    NotificationCenter& notifications_;
    Clock& clock_;
    bool started_ = false;
    bool due_ = false;
    QTimer coalesce_;
    // Plans again once the last submitted reminder fired, when later ones
    // were cut off. Elsewhere a push from the service would wake a new plan;
    // Linux has none, so without this a user with more than `planLimit` open
    // reminders would get none past the last submitted until an item changes.
    QTimer renew_;
    quint64 pass_ = 0;
    quint64 submitted_ = 0;
};
