#pragma once

#include "ZazorKit/habits/HabitFigures.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/CreateHabitBody.h"
#include "api/schema/Schemas/HabitsPage.h"
#include "api/schema/Schemas/UpdateHabitBody.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <functional>
#include <optional>

class Clock;
class NotificationCenter;

// The user's habits: the habits page of today, each habit's figures and
// status line, marks with an optimistic change and its rollback, new and
// changed habits, marks taken in a widget, the widgets' habit lines and the
// one daily habits reminder. A disabled model (a guest's) never talks to
// the service. Main thread only; setters signal only on a real change.
class HabitsModel : public QObject {
    Q_OBJECT
public:
    using Habit = Components::Schemas::Habit;
    using HabitMarkValue = Components::Schemas::HabitMarkValue;
    using Line = HabitFigures::Line;

    // Where the reminder goes and what time it is; either may be left out
    // (no reminder; the system's clock).
    struct Services {
        NotificationCenter* notifications = nullptr;
        Clock* clock = nullptr;
        // Whether notifications may be shown; never asks the user.
        std::function<QCoro::Task<bool>()> notificationsAllowed;
    };

    HabitsModel(ZazorClient client, bool enabled, Services services, QObject* parent = nullptr);
    HabitsModel(ZazorClient client, bool enabled, QObject* parent = nullptr);

    // The day key of today in the current time zone, worked out afresh.
    static QString today();
    QString todayKey() const;

    bool enabled() const { return enabled_; }
    const std::optional<Components::Schemas::HabitsPage>& page() const { return page_; }
    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    qint64 lastEnergy() const { return lastEnergy_; }
    // Loads started, for the application's own checks.
    int loads() const { return loads_; }

    QList<Habit> active() const;
    QList<Habit> archived() const;
    std::optional<Habit> habit(const QString& id) const;

    // Never throws; a failure stays in `failed` (before any page) or is dropped.
    QCoro::Task<> load();

    Line line(const Habit& habit) const;
    QString lineText(const Habit& habit) const;
    std::optional<HabitMarkValue> markValue(const QString& habitId, const QString& day) const;
    QList<HabitMath::Mark> marks(const QString& habitId) const;
    static HabitMath::Habit mathHabit(const Habit& habit) { return HabitFigures::mathHabit(habit); }
    bool isInFlight(const QString& habitId, const QString& day) const;
    bool hasFailedMark(const QString& habitId) const { return failedMarks_.contains(habitId); }
    std::optional<HabitMath::Stage> islandStage(const QString& spaceId) const;

    // Marks (or, without a value, clears) a day at once and sends it; a
    // refusal restores the day and flags the habit. The energy gained, 0
    // when none, refused or already under way.
    QCoro::Task<qint64> mark(Habit habit, QString day, std::optional<HabitMarkValue> value,
                             std::optional<QString> trigger = std::nullopt);

    // A mark taken in a widget (a value that is no mark clears the day).
    // True when the action is done with: stored, or refused by the service
    // for good; false while it must wait: no day, the same habit and day
    // already in flight, no page to be had, or no answer yet.
    QCoro::Task<bool> applyWidgetMark(QString habitId, std::optional<QString> day, std::optional<QString> value);

    // Both throw the service's error unchanged; on success they reload.
    QCoro::Task<> create(Components::Schemas::CreateHabitBody body);
    QCoro::Task<> update(Habit habit, Components::Schemas::UpdateHabitBody body);

    // The reminder's hour and minute from "HH:mm"; none for anything else.
    static std::optional<std::pair<int, int>> reminderTime(const QString& text);
    // The earliest reminder time among the active habits, the first of equals.
    std::optional<std::pair<int, int>> earliestReminder() const;

    static inline const QString reminderIdentifier = QStringLiteral("habits:evening");

    // Called after every publication of the widget lines.
    std::function<void()> onChange;

Q_SIGNALS:
    void changed();

private:
    static QString markKey(const QString& habitId, const QString& day) { return habitId + day; }
    void setPage(std::optional<Components::Schemas::HabitsPage> page);
    void setLoading(bool loading);
    void setFailed(bool failed);
    // Writes the widget lines and tells the application.
    void publish();
    QCoro::Task<> scheduleReminder();
    void replaceMarks(const QString& habitId, const QString& day,
                      const QList<Components::Schemas::HabitMark>& marks);

    ZazorClient client_;
    bool enabled_;
    Services services_;
    std::optional<Components::Schemas::HabitsPage> page_;
    bool loading_ = false;
    // The loads started, running, and the latest whose page was taken.
    quint64 loadsAsked_ = 0;
    int loadsRunning_ = 0;
    quint64 pageAnswers_ = 0;
    bool failed_ = false;
    qint64 lastEnergy_ = 0;
    int loads_ = 0;
    QSet<QString> inFlight_;
    QSet<QString> failedMarks_;
    // Sets the reminder of the following day once today's has fired.
    QTimer reminderRenewal_;
};
