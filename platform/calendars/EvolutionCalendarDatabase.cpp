#include "platform/calendars/EvolutionCalendarDatabase.h"

#include "l10n/generated/Calendar.h"
#include "platform/calendars/EvolutionCalendarStore.h"
#include "platform/calendars/IcsText.h"
#include "platform/modules/FeatureModule.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <stdexcept>

namespace evolution_calendar_database {

// Loads the calendar module and connects; blocks. None when either fails.
EvolutionCalendarStore* connectStore()
{
    const auto connect = reinterpret_cast<EvolutionCalendarStore::Connect>(
        FeatureModule::resolve(EvolutionCalendarStore::moduleName, EvolutionCalendarStore::connectStoreSymbol));
    return connect ? connect() : nullptr;
}

// The text for the user of why the store did not add an event. The calendar
// service's own errors are in English only and say nothing of a switched-off
// default calendar or a service that went quiet, so those two are ours, in
// the interface language; any other refusal keeps the service's words.
QString refusalText(const EvolutionCalendarStore::Refusal& refusal)
{
    using Reason = EvolutionCalendarStore::Refusal::Reason;
    switch (refusal.reason) {
    case Reason::noCalendar:
        return L10n::Calendar::Copy::noCalendar();
    case Reason::noAnswer:
        return L10n::Calendar::Copy::noAnswer();
    case Reason::refused:
        break;
    }
    return refusal.text;
}

}  // namespace evolution_calendar_database

EvolutionCalendarDatabase::EvolutionCalendarDatabase(QObject* parent) : CalendarDatabase(parent)
{
    // The desktop asks nobody for permission: the store is readable as soon
    // as its service answers, so it is asked at once.
    requestFullAccess();
}

EvolutionCalendarDatabase::~EvolutionCalendarDatabase()
{
    // A read on a worker thread may still hold the store: its changes must
    // not reach this object any more.
    if (const std::shared_ptr<EvolutionCalendarStore> held = store())
        held->stopWatching();
}

int EvolutionCalendarDatabase::authorization() const
{
    const QMutexLocker lock(&mutex_);
    return authorization_;
}

std::shared_ptr<EvolutionCalendarStore> EvolutionCalendarDatabase::store() const
{
    const QMutexLocker lock(&mutex_);
    return store_;
}

QCoro::Task<bool> EvolutionCalendarDatabase::requestFullAccess()
{
    if (authorization() == fullAccess)
        co_return true;
    // Connecting may start the service by activation: off the main thread.
    QPointer<EvolutionCalendarDatabase> self(this);
    QFuture<EvolutionCalendarStore*> connecting = QtConcurrent::run(&evolution_calendar_database::connectStore);
    std::shared_ptr<EvolutionCalendarStore> connected(co_await connecting);
    if (!self)
        co_return false;
    {
        const QMutexLocker lock(&mutex_);
        if (store_)  // Another request connected first.
            co_return true;
        if (!connected) {
            authorization_ = denied;
            co_return false;
        }
        store_ = connected;
        authorization_ = fullAccess;
    }
    connected->watch([this] { Q_EMIT changed(); });
    co_return true;
}

QList<CalendarDatabase::Calendar> EvolutionCalendarDatabase::calendars()
{
    const std::shared_ptr<EvolutionCalendarStore> held = store();
    return held ? held->calendars() : QList<Calendar>{};
}

QList<CalendarDatabase::Event> EvolutionCalendarDatabase::events(const QStringList& calendarIds, const QDateTime& from,
                                                                 const QDateTime& to)
{
    const std::shared_ptr<EvolutionCalendarStore> held = store();
    return held ? held->events(calendarIds, from, to) : QList<Event>{};
}

QCoro::Task<> EvolutionCalendarDatabase::createEvent(NewEvent event)
{
    if (!co_await requestFullAccess())
        throw std::runtime_error(L10n::Calendar::Copy::noAnswer().toStdString());
    const std::shared_ptr<EvolutionCalendarStore> held = store();
    const QByteArray text = IcsText::event(event, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                           QDateTime::currentDateTimeUtc());
    // The store travels with the worker, so that it outlives this object if need be.
    QFuture<std::optional<EvolutionCalendarStore::Refusal>> adding =
        QtConcurrent::run([held, text] { return held->addEvent(text); });
    const std::optional<EvolutionCalendarStore::Refusal> refusal = co_await adding;
    if (refusal)
        throw std::runtime_error(evolution_calendar_database::refusalText(*refusal).toStdString());
}
