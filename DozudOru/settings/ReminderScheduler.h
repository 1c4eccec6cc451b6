#pragma once

#include "api/records/Item.h"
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

// The local reminders of an account: the open items' reminder times within
// the coming week become notifications of the system, with a morning
// summary for each of the next days while that switch is on. The plan is
// made through the store's index of reminder times (only the items reminding
// in the window are read); a change of the items then replans only the
// changed items that remind, read by id, and the whole window again once it
// is a day old.
//
// Changes that come in quick succession are gathered and planned in one
// pass. Passes can overlap at their wait for the permission: only the newest
// one submits, and it takes over the items of any pass it overtook.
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
    // Plans the gathered changes now instead of after the pause.
    void flushChanges();
    // How many passes were started and how many reached the system.
    quint64 passesStarted() const { return pass_; }
    quint64 passesSubmitted() const { return submitted_; }

    // Removes every notification of the application, waiting and shown.
    static void removeAllNotifications(NotificationCenter& notifications);

    // How far ahead reminders are planned.
    static constexpr qint64 windowDays = 7;
    static inline const QString identifierPrefix = QStringLiteral("reminder.");
    // Changes within this pause of one another are planned together.
    static constexpr int coalesceMs = 50;

private:
    // Which of our notifications to take away first: all of them, or those
    // of some items.
    struct Replan {
        std::optional<QStringList> itemIds;
        QList<Item> items;
        std::optional<QDateTime> windowEnd;
    };
    void follow(const ItemChanges& changes);
    Replan whole();
    Replan partial(QStringList ids);
    void startPass(Replan replan);
    QList<NotificationCenter::Request> mornings(const QDateTime& now) const;
    static QCoro::Task<> schedule(QPointer<ReminderScheduler> self, Replan replan, quint64 pass);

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
    // Changed items waiting for the pause to end; a whole plan instead when
    // `wholeDue_`.
    QSet<QString> gathered_;
    bool wholeDue_ = false;
    QTimer coalesce_;
    // The newest pass, and what it covers while it runs (a newer pass takes
    // it over).
    quint64 pass_ = 0;
    quint64 submitted_ = 0;
    std::optional<QStringList> runningIds_;
    bool running_ = false;
};
