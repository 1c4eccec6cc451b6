#pragma once

#include "DozudOru/calendar/device/DeviceCalendar.h"
#include "ZazorKit/calendar/DeviceCalendarMath.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>

class CalendarDatabase;
class QSettings;

// The one gateway to the computer's calendars: whether they may be read,
// which there are, their events over a range, and which of them each user
// chose to see. Events are read on demand and never kept. calendars() and
// events() may block and belong on a worker thread; the rest on the main
// thread.
class DeviceCalendarsStore : public QObject {
    Q_OBJECT
public:
    enum class Access { notDetermined, granted, writeOnly, denied };

    static constexpr int maxEvents = 2000;

    // Neither is owned.
    DeviceCalendarsStore(CalendarDatabase& database, QSettings& defaults, QObject* parent = nullptr);

    // Over the desktop's calendar store and the standard user defaults of
    // the moment of each use, made on first use.
    static DeviceCalendarsStore& shared();

    Access currentAccess() const;
    // True when full access was granted; never throws.
    QCoro::Task<bool> requestAccess();
    // By account, then by title; empty without full access.
    QList<DeviceCalendar> calendars() const;
    // At most 2000, from a day before `from` to a day after `to`, in the
    // database's order; cancelled and declined ones included, flagged.
    QList<DeviceCalendarMath::Event> events(const QSet<QString>& calendarIds, const QDateTime& from,
                                            const QDateTime& to) const;

    QSet<QString> chosen(const QString& userId) const;
    // Saves the choice (sorted; an empty one removes the key) and marks the
    // user as offered.
    void setChosen(const QSet<QString>& ids, const QString& userId);
    bool offered(const QString& userId) const;

    static Access accessFor(int authorization);

Q_SIGNALS:
    // The computer's calendars or events changed.
    void changed();

private:
    // Over whichever standard user defaults are in place when asked.
    DeviceCalendarsStore(CalendarDatabase& database, QObject* parent);
    QSettings& defaults() const;

    CalendarDatabase& database_;
    QSettings* defaults_ = nullptr;
};
