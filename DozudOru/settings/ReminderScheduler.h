#pragma once

#include "api/records/Item.h"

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
// the coming week become notifications of the system, planned again on
// every change of the items.
class ReminderScheduler : public QObject {
    Q_OBJECT
public:
    ReminderScheduler(LocalStore& store, QString userId, NotificationCenter& notifications, Clock& clock,
                      QObject* parent = nullptr);

    // The end of the window just scheduled, or none when nothing could be.
    std::function<void(std::optional<QDateTime>)> onScheduled;

    // Follows the store's open items; nothing when already started.
    void start();
    // Plans the reminders of the open items now.
    void rescheduleNow();

    // Removes every notification of the application, waiting and shown.
    static void removeAllNotifications(NotificationCenter& notifications);

    // How far ahead reminders are planned.
    static constexpr qint64 windowDays = 7;
    static inline const QString identifierPrefix = QStringLiteral("reminder.");

private:
    static QCoro::Task<> schedule(QPointer<ReminderScheduler> self, QList<Item> items);

    LocalStore& store_;
    QString userId_;
    NotificationCenter& notifications_;
    Clock& clock_;
    bool started_ = false;
};
