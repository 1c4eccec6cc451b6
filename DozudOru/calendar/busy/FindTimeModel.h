#pragma once

#include "DozudOru/calendar/busy/CircleBusyModel.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QtCore/QObject>
#include <QtCore/QSet>

class KeyedTasks;
class Session;

// What the find-time sheet shows and does: the circle, who is needed, how
// long and when, the common free windows over the next seven days with the
// best one first, and the windows marked for a date poll. Busy times come
// from a model of its own, asked again every minute while the sheet is up.
class FindTimeModel : public QObject {
    Q_OBJECT
public:
    static constexpr int days = 7;
    static constexpr int maxPeople = 10;
    static constexpr int maxPollWindows = 8;
    static constexpr int maxRows = 6;
    static constexpr std::chrono::seconds reloadEvery{60};
    static constexpr int lengths[] = {30, 60, 120, 180};

    FindTimeModel(Session& session, Clock& clock, QList<FamilyCircle> circles, QList<Space> spaces,
                  std::optional<QString> initialCircleId, QObject* parent = nullptr);

    // Starts (again) loading the current circle; stops with stop() or the model.
    void start();
    void stop();

    QList<FamilyCircle> shareableCircles() const;
    std::optional<FamilyCircle> currentCircle() const;
    std::optional<QString> me() const;
    QList<FamilyCircleMember> others() const;
    QList<FamilyCircleMember> notSharing() const;
    QStringList neededIds() const;
    QList<CircleBusyMath::Span> windows() const;
    std::optional<CircleBusyMath::Span> best() const;
    QList<CircleBusyMath::Span> shownWindows() const;
    // The marked windows still listed (at most eight), each cut to the length.
    QList<CircleBusyMath::Span> pollWindows() const;
    bool hasCircleIsland() const;
    bool canInvite() const;
    bool canPoll() const;
    bool isMarked(const CircleBusyMath::Span& window) const;
    bool canMark(const CircleBusyMath::Span& window) const;

    const CircleBusyModel* busy() const { return busy_; }
    int minutes() const { return minutes_; }
    CircleBusyMath::Part part() const { return part_; }
    bool isOff(const QString& userId) const { return off_.contains(userId); }

    void chooseCircle(const QString& circleId);
    void setNeeded(const QString& userId, bool needed);
    void setMinutes(int minutes);
    void setPart(CircleBusyMath::Part part);
    void toggleMark(const CircleBusyMath::Span& window);

    // The invite's arguments for a window: start, start + length, circle
    // id, and the user ids (me first when signed in).
    struct Pick {
        QDateTime start;
        QDateTime end;
        QString circleId;
        QStringList userIds;
    };
    Pick pick(const CircleBusyMath::Span& window) const;

Q_SIGNALS:
    void changed();

private:
    QString pollKey(const CircleBusyMath::Span& window) const;
    QList<CircleBusyMath::Span> chosenWindows() const;
    void restartLoading();

    QPointer<Session> session_;
    Clock& clock_;
    QList<FamilyCircle> circles_;
    QList<Space> spaces_;
    std::optional<QString> initialCircleId_;
    std::optional<QString> circleId_;
    QSet<QString> off_;
    QSet<QString> forPoll_;
    int minutes_ = 60;
    CircleBusyMath::Part part_ = CircleBusyMath::Part::any;
    CircleBusyModel* busy_ = nullptr;
    QDateTime from_;
    KeyedTasks* tasks_;
    bool started_ = false;
};
