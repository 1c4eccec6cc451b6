#pragma once

#include "ZazorKit/calendar/CircleBusyMath.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/DatePoll.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class Clock;
class Session;

// A new date poll for a whole circle: its name, the windows still proposed,
// and how long people have to answer. Sending creates it on the service;
// a failure keeps everything for another try.
class CreatePollModel : public QObject {
    Q_OBJECT
public:
    static constexpr int maxTitleLength = 120;
    static constexpr int maxParticipants = 10;
    static constexpr int deadlineChoices[] = {0, 1, 3};

    using OnCreated = std::function<void(const Components::Schemas::DatePoll&)>;

    CreatePollModel(Session& session, Clock& clock, FamilyCircle circle, QList<CircleBusyMath::Span> windows,
                    OnCreated onCreated, QObject* parent = nullptr);

    const FamilyCircle& circle() const { return circle_; }
    const QList<CircleBusyMath::Span>& windows() const { return windows_; }
    const QString& title() const { return title_; }
    int deadlineDays() const { return deadlineDays_; }
    bool sending() const { return sending_; }
    bool failed() const { return failed_; }
    // More than ten members have joined the circle.
    bool tooMany() const;
    bool canSend() const;

    // Keeps the first 120 characters.
    void setTitle(const QString& title);
    void removeWindow(int index);
    void setDeadlineDays(int days);

    // Creates the poll; true when the service made it (the sheet then closes).
    QCoro::Task<bool> send();

Q_SIGNALS:
    void changed();

private:
    QString trimmedTitle() const;

    QPointer<Session> session_;
    Clock& clock_;
    FamilyCircle circle_;
    QList<CircleBusyMath::Span> windows_;
    OnCreated onCreated_;
    QString title_;
    int deadlineDays_ = 1;
    bool sending_ = false;
    bool failed_ = false;
};
