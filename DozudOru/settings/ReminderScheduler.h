#pragma once

#include "api/records/Item.h"
#include "store/ItemChange.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class Clock;
class LocalStore;
class NotificationCenter;

// The local reminders of an account: the open items' reminder times within
// the coming week become notifications of the system. The plan is made
// through the store's index of reminder times (only the items reminding in
// the window are read); a change of the items then replans only the changed
// items that remind, read by id, and the whole window again once it is a
// day old.
class ReminderScheduler : public QObject {
    Q_OBJECT
public:
    ReminderScheduler(LocalStore& store, QString userId, NotificationCenter& notifications, Clock& clock,
                      QObject* parent = nullptr);

    // The end of the window just scheduled, or none when nothing could be.
    std::function<void(std::optional<QDateTime>)> onScheduled;

    // Follows the store's open items; nothing when already started.
    void start();
    // Plans the reminders of the open items in the coming week now.
    void rescheduleNow();

    // Removes every notification of the application, waiting and shown.
    static void removeAllNotifications(NotificationCenter& notifications);

    // How far ahead reminders are planned.
    static constexpr qint64 windowDays = 7;
    static inline const QString identifierPrefix = QStringLiteral("reminder.");

private:
    // Which of our notifications to take away first: all of them, or those
    // of some items.
    struct Replan {
        std::optional<QStringList> itemIds;
        QList<Item> items;
        std::optional<QDateTime> windowEnd;
    };
    void follow(const ItemChanges& changes);
    static QCoro::Task<> schedule(QPointer<ReminderScheduler> self, Replan replan);

    LocalStore& store_;
    QString userId_;
    NotificationCenter& notifications_;
    Clock& clock_;
    bool started_ = false;
    // When the window now planned was planned, and its end.
    std::optional<QDateTime> plannedAt_;
    std::optional<QDateTime> windowEnd_;
    // Whether that plan could add notifications.
    bool planAllowed_ = false;
};
