#include "platform/calendars/EvolutionCalendarDatabase.h"

#include "platform/calendars/IcsText.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

#include <stdexcept>

#include <libecal/libecal.h>

Q_LOGGING_CATEGORY(lcDeviceCalendars, "app.zazor.client.deviceCalendars")

// The registry of calendar sources; shared with the worker threads that read
// through it, so that it outlives a read in progress.
struct EvolutionCalendarDatabase::Registry {
    ESourceRegistry* registry = nullptr;
    QList<gulong> handlers;
    ~Registry()
    {
        for (const gulong handler : handlers)
            g_signal_handler_disconnect(registry, handler);
        g_object_unref(registry);
    }
};

// The live views that report changes of events. Callbacks that arrive after
// the database went find the cancellable cancelled and touch nothing.
struct EvolutionCalendarDatabase::Watch {
    GCancellable* cancellable = g_cancellable_new();
    QList<ECalClientView*> views;
    QList<ECalClient*> clients;
    EvolutionCalendarDatabase* owner = nullptr;
    ~Watch()
    {
        g_cancellable_cancel(cancellable);
        for (ECalClientView* view : views) {
            g_signal_handlers_disconnect_by_data(view, owner);
            e_cal_client_view_stop(view, nullptr);
            g_object_unref(view);
        }
        for (ECalClient* client : clients)
            g_object_unref(client);
        g_object_unref(cancellable);
    }
};

namespace evolution_calendar_database {

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

void logError(const char* what, GError* error)
{
    if (!error)
        return;
    qCInfo(lcDeviceCalendars) << what << error->message;
    g_error_free(error);
}

QList<ESource*> enabledCalendars(ESourceRegistry* registry)
{
    QList<ESource*> sources;
    GList* list = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* node = list; node; node = node->next)
        sources.append(E_SOURCE(g_object_ref(node->data)));
    g_list_free_full(list, g_object_unref);
    return sources;
}

void release(const QList<ESource*>& sources)
{
    for (ESource* source : sources)
        g_object_unref(source);
}

QString accountTitle(ESourceRegistry* registry, ESource* source)
{
    const char* parentUid = e_source_get_parent(source);
    ESource* parent = parentUid ? e_source_registry_ref_source(registry, parentUid) : nullptr;
    if (!parent)
        return {};
    const QString title = text(e_source_get_display_name(parent));
    g_object_unref(parent);
    return title;
}

std::optional<QColor> colorOf(ESource* source)
{
    auto* selectable = static_cast<ESourceSelectable*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    gchar* colorText = e_source_selectable_dup_color(selectable);
    const QColor color(text(colorText));
    g_free(colorText);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

QDateTime momentOf(ICalTime* time, bool allDay)
{
    if (allDay) {
        return QDateTime(QDate(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time)),
                         QTime(0, 0), Qt::LocalTime);
    }
    // The zone is libical's shared object (transfer none): releasing it here
    // would free the UTC zone that every calendar client still holds, and
    // each client's teardown would then release it again.
    ICalTimezone* zone = i_cal_time_get_timezone(time);
    const time_t seconds = zone ? i_cal_time_as_timet_with_zone(time, zone) : i_cal_time_as_timet(time);
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

std::optional<QString> location(ICalComponent* component)
{
    const char* value = i_cal_component_get_location(component);
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value);
}

// The user's address in a calendar, "mailto:" and case set aside.
QString withoutMailto(QString address)
{
    address = address.trimmed().toLower();
    if (address.startsWith(QLatin1String("mailto:")))
        address = address.mid(7);
    return address;
}

QList<CalendarDatabase::Attendee> attendees(ICalComponent* component, const QString& me)
{
    QList<CalendarDatabase::Attendee> result;
    for (ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY); property;) {
        CalendarDatabase::Attendee attendee;
        attendee.isCurrentUser = !me.isEmpty() && withoutMailto(text(i_cal_property_get_attendee(property))) == me;
        if (ICalParameter* status = i_cal_property_get_first_parameter(property, I_CAL_PARTSTAT_PARAMETER)) {
            attendee.declined = i_cal_parameter_get_partstat(status) == I_CAL_PARTSTAT_DECLINED;
            g_object_unref(status);
        }
        result.append(attendee);
        g_object_unref(property);
        property = i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY);
    }
    return result;
}

struct Reading {
    QString calendarId;
    QString me;
    QList<CalendarDatabase::Event>* events;
};

gboolean addInstance(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*,
                     GError**)
{
    auto* reading = static_cast<Reading*>(data);
    CalendarDatabase::Event event;
    event.itemId = text(i_cal_component_get_uid(component));
    event.eventId = event.itemId;
    event.calendarId = reading->calendarId;
    if (const char* summary = i_cal_component_get_summary(component))
        event.title = QString::fromUtf8(summary);
    event.allDay = i_cal_time_is_date(start);
    event.start = momentOf(start, event.allDay);
    event.end = momentOf(end, event.allDay);
    event.location = location(component);
    event.cancelled = i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED;
    event.attendees = attendees(component, reading->me);
    reading->events->append(event);
    return TRUE;
}

QString userAddress(ECalClient* client)
{
    gchar* address = nullptr;
    if (!e_client_get_backend_property_sync(E_CLIENT(client), E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS, &address,
                                            nullptr, nullptr))
        return {};
    const QString result = withoutMailto(text(address));
    g_free(address);
    return result;
}

// Blocks until the service answers, or not; none when it does not.
ESourceRegistry* connectRegistry()
{
    GError* error = nullptr;
    ESourceRegistry* made = e_source_registry_new_sync(nullptr, &error);
    logError("calendar sources do not answer:", error);
    return made;
}

// The error's text for the user (the store's texts are translated), freed.
QString takeMessage(GError* error, const char* fallback)
{
    QString message = QString::fromUtf8(fallback);
    if (error) {
        qCInfo(lcDeviceCalendars) << "a calendar refused an event:" << error->message;
        message = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    return message;
}

// Adds the event of an iCalendar text to the default calendar; blocks. The
// failure's text, or nothing when it was added.
QString addEvent(ESourceRegistry* registry, const QByteArray& text)
{
    ESource* source = e_source_registry_ref_default_calendar(registry);
    if (!source)
        return takeMessage(nullptr, "There is no calendar for new events");
    GError* error = nullptr;
    EClient* client =
        e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, EvolutionCalendarDatabase::openTimeoutSeconds,
                                  nullptr, &error);
    g_object_unref(source);
    if (!client)
        return takeMessage(error, "The calendar does not open");
    ICalComponent* calendar = i_cal_component_new_from_string(text.constData());
    ICalComponent* event = calendar ? i_cal_component_get_first_component(calendar, I_CAL_VEVENT_COMPONENT) : nullptr;
    QString failure;
    if (!event) {
        failure = takeMessage(nullptr, "The event cannot be read");
    } else if (!e_cal_client_create_object_sync(E_CAL_CLIENT(client), event, E_CAL_OPERATION_FLAG_NONE, nullptr,
                                                nullptr, &error)) {
        failure = takeMessage(error, "The calendar refused the event");
    }
    if (event)
        g_object_unref(event);
    if (calendar)
        g_object_unref(calendar);
    g_object_unref(client);
    return failure;
}

}  // namespace evolution_calendar_database

using namespace evolution_calendar_database;

EvolutionCalendarDatabase::EvolutionCalendarDatabase(QObject* parent) : CalendarDatabase(parent)
{
    // The desktop asks nobody for permission: the store is readable as soon
    // as its service answers, so it is asked at once.
    requestFullAccess();
}

EvolutionCalendarDatabase::~EvolutionCalendarDatabase()
{
    watch_.reset();
    // A read on a worker thread may still hold the registry: its signals
    // must not reach this object any more.
    const QMutexLocker lock(&mutex_);
    if (registry_) {
        for (const gulong handler : registry_->handlers)
            g_signal_handler_disconnect(registry_->registry, handler);
        registry_->handlers.clear();
    }
}

int EvolutionCalendarDatabase::authorization() const
{
    const QMutexLocker lock(&mutex_);
    return authorization_;
}

QCoro::Task<bool> EvolutionCalendarDatabase::requestFullAccess()
{
    if (authorization() == fullAccess)
        co_return true;
    // Connecting may start the service by activation: off the main thread.
    QPointer<EvolutionCalendarDatabase> self(this);
    ESourceRegistry* registry = co_await QtConcurrent::run(&connectRegistry);
    if (!self) {
        if (registry)
            g_object_unref(registry);
        co_return false;
    }
    const QMutexLocker lock(&mutex_);
    if (registry_) {
        // Another request connected first.
        if (registry)
            g_object_unref(registry);
        co_return true;
    }
    if (!registry) {
        authorization_ = denied;
        co_return false;
    }
    registry_ = std::make_shared<Registry>();
    registry_->registry = registry;
    for (const char* signal : {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"}) {
        registry_->handlers.append(g_signal_connect_swapped(
            registry, signal, G_CALLBACK(+[](EvolutionCalendarDatabase* self) { Q_EMIT self->changed(); }), this));
    }
    authorization_ = fullAccess;
    watchCalendars();
    co_return true;
}

QList<CalendarDatabase::Calendar> EvolutionCalendarDatabase::calendars()
{
    std::shared_ptr<Registry> registry;
    {
        const QMutexLocker lock(&mutex_);
        registry = registry_;
    }
    if (!registry)
        return {};
    QList<Calendar> result;
    const QList<ESource*> sources = enabledCalendars(registry->registry);
    for (ESource* source : sources) {
        result.append({text(e_source_get_uid(source)), text(e_source_get_display_name(source)),
                       accountTitle(registry->registry, source), colorOf(source)});
    }
    release(sources);
    return result;
}

QList<CalendarDatabase::Event> EvolutionCalendarDatabase::events(const QStringList& calendarIds, const QDateTime& from,
                                                                 const QDateTime& to)
{
    std::shared_ptr<Registry> registry;
    {
        const QMutexLocker lock(&mutex_);
        registry = registry_;
    }
    if (!registry)
        return {};
    QList<Event> result;
    const QList<ESource*> sources = enabledCalendars(registry->registry);
    for (ESource* source : sources) {
        const QString id = text(e_source_get_uid(source));
        if (!calendarIds.contains(id))
            continue;
        GError* error = nullptr;
        EClient* client =
            e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, openTimeoutSeconds, nullptr, &error);
        if (!client) {
            logError("a calendar does not open:", error);
            continue;
        }
        Reading reading{id, userAddress(E_CAL_CLIENT(client)), &result};
        e_cal_client_generate_instances_sync(E_CAL_CLIENT(client), time_t(from.toSecsSinceEpoch()),
                                             time_t(to.toSecsSinceEpoch()), nullptr, addInstance, &reading);
        g_object_unref(client);
    }
    release(sources);
    return result;
}

namespace evolution_calendar_database {

void announce(ECalClientView*, gpointer, gpointer data)
{
    auto* watch = static_cast<EvolutionCalendarDatabase*>(data);
    Q_EMIT watch->changed();
}

}  // namespace evolution_calendar_database

// Opens a live view of every calendar without waiting for any of them.
void EvolutionCalendarDatabase::watchCalendars()
{
    watch_ = std::make_unique<Watch>();
    watch_->owner = this;
    const QList<ESource*> sources = enabledCalendars(registry_->registry);
    for (ESource* source : sources) {
        e_cal_client_connect(
            source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, openTimeoutSeconds, watch_->cancellable,
            [](GObject*, GAsyncResult* result, gpointer data) {
                GError* error = nullptr;
                EClient* client = e_cal_client_connect_finish(result, &error);
                if (!client) {
                    logError("a calendar cannot be watched:", error);
                    return;
                }
                auto* watch = static_cast<Watch*>(data);
                watch->clients.append(E_CAL_CLIENT(client));
                e_cal_client_get_view(
                    E_CAL_CLIENT(client), "#t", watch->cancellable,
                    [](GObject* source, GAsyncResult* viewResult, gpointer viewData) {
                        ECalClientView* view = nullptr;
                        GError* viewError = nullptr;
                        if (!e_cal_client_get_view_finish(E_CAL_CLIENT(source), viewResult, &view, &viewError)) {
                            logError("a calendar cannot be watched:", viewError);
                            return;
                        }
                        auto* owner = static_cast<Watch*>(viewData);
                        owner->views.append(view);
                        for (const char* signal : {"objects-added", "objects-modified", "objects-removed"})
                            g_signal_connect(view, signal, G_CALLBACK(announce), owner->owner);
                        e_cal_client_view_start(view, nullptr);
                    },
                    watch);
            },
            watch_.get());
    }
    release(sources);
}

QCoro::Task<> EvolutionCalendarDatabase::createEvent(NewEvent event)
{
    if (!co_await requestFullAccess())
        throw std::runtime_error("The calendar store does not answer");
    std::shared_ptr<Registry> registry;
    {
        const QMutexLocker lock(&mutex_);
        registry = registry_;
    }
    const QByteArray text = IcsText::event(event, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                           QDateTime::currentDateTimeUtc());
    // The registry travels with the worker, so that it outlives this object if need be.
    QFuture<QString> adding = QtConcurrent::run([registry, text] { return addEvent(registry->registry, text); });
    const QString failure = co_await adding;
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}
