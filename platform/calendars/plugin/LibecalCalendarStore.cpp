#include "platform/calendars/plugin/LibecalCalendarStore.h"

#include <QtCore/QLoggingCategory>

#include <libecal/libecal.h>

#include <condition_variable>
#include <mutex>
#include <thread>

Q_LOGGING_CATEGORY(lcDeviceCalendars, "app.zazor.client.deviceCalendars")

// The live views that report changes of events. Callbacks that arrive after
// the watch ended find the cancellable cancelled and touch nothing.
struct LibecalCalendarStore::Watch {
    GCancellable* cancellable = g_cancellable_new();
    QList<ECalClientView*> views;
    QList<ECalClient*> clients;
    LibecalCalendarStore* owner = nullptr;
    ~Watch()
    {
        g_cancellable_cancel(cancellable);
        // No stop(): it waits on the calendar's answer, on the main
        // thread, and a calendar that hangs would hang the window. Letting
        // the view go tells the calendar without waiting.
        for (ECalClientView* view : views) {
            g_signal_handlers_disconnect_by_data(view, &owner->changed_);
            g_object_unref(view);
        }
        for (ECalClient* client : clients)
            g_object_unref(client);
        g_object_unref(cancellable);
    }
};

namespace libecal_calendar_store {

// Cancels its cancellable once the seconds have passed, unless it was let go
// first: the bound on a blocking call to a service that may never answer
// (the store's own bound is minutes long).
class Deadline {
public:
    explicit Deadline(unsigned seconds) : cancellable_(g_cancellable_new())
    {
        timer_ = std::thread([this, seconds] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; }))
                g_cancellable_cancel(cancellable_);
        });
    }
    ~Deadline()
    {
        {
            const std::lock_guard lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        timer_.join();
        g_object_unref(cancellable_);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    GCancellable* cancellable() const { return cancellable_; }
    bool passed() const { return g_cancellable_is_cancelled(cancellable_); }

private:
    GCancellable* cancellable_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread timer_;
};

// Opens a calendar once its backend answers. Not waiting for a "connected"
// state: a local calendar never reports one, so any wait for it ran out in
// full on every open; a remote one opens on what it holds and catches up
// by itself, which a live view announces.
EClient* open(ESource* source, GCancellable* cancellable, GError** error)
{
    return e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), cancellable, error);
}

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

using Refusal = EvolutionCalendarStore::Refusal;

// The store's refusal (its texts are translated), the error freed.
Refusal refusal(GError* error, const char* fallback)
{
    Refusal result{Refusal::Reason::refused, QString::fromUtf8(fallback)};
    if (error) {
        result.text = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    qCInfo(lcDeviceCalendars) << "a calendar refused an event:" << result.text;
    return result;
}

Refusal reasonOnly(Refusal::Reason reason, const char* why)
{
    qCInfo(lcDeviceCalendars) << "an event was not added:" << why;
    return {reason, {}};
}

// The calendar that takes new events: the desktop's default, unless it (or
// the account holding it) is switched off, where nobody would see the event.
ESource* defaultCalendar(ESourceRegistry* registry)
{
    ESource* source = e_source_registry_ref_default_calendar(registry);
    if (source && !e_source_registry_check_enabled(registry, source)) {
        g_object_unref(source);
        return nullptr;
    }
    return source;
}

void announce(ECalClientView*, gpointer, gpointer data)
{
    auto* store = static_cast<std::function<void()>*>(data);
    (*store)();
}

void announceSource(std::function<void()>* changed)
{
    (*changed)();
}

// Starts a live view on a worker thread: the start waits on the calendar's
// answer, and a calendar that hangs would hang the window for the bus's
// whole timeout. The view still announces on the main thread (the default
// context, none being the worker's own), and the task holds the view until
// the start is over, whenever the watch ends.
void startAside(ECalClientView* view)
{
    GTask* task = g_task_new(view, nullptr, nullptr, nullptr);
    g_task_run_in_thread(task, [](GTask* running, gpointer source, gpointer, GCancellable*) {
        GError* error = nullptr;
        e_cal_client_view_start(E_CAL_CLIENT_VIEW(source), &error);
        logError("a calendar cannot be watched:", error);
        g_task_return_boolean(running, TRUE);
    });
    g_object_unref(task);
}

}  // namespace libecal_calendar_store

using libecal_calendar_store::accountTitle;
using libecal_calendar_store::addInstance;
using libecal_calendar_store::colorOf;
using libecal_calendar_store::Deadline;
using libecal_calendar_store::defaultCalendar;
using libecal_calendar_store::enabledCalendars;
using libecal_calendar_store::logError;
using libecal_calendar_store::Reading;
using libecal_calendar_store::reasonOnly;
using libecal_calendar_store::refusal;
using libecal_calendar_store::release;
using libecal_calendar_store::text;
using libecal_calendar_store::userAddress;

LibecalCalendarStore::LibecalCalendarStore(ESourceRegistry* registry) : registry_(registry) {}

LibecalCalendarStore::~LibecalCalendarStore()
{
    stopWatching();
    g_object_unref(registry_);
}

QList<CalendarDatabase::Calendar> LibecalCalendarStore::calendars()
{
    QList<CalendarDatabase::Calendar> result;
    const QList<ESource*> sources = enabledCalendars(registry_);
    for (ESource* source : sources) {
        result.append({text(e_source_get_uid(source)), text(e_source_get_display_name(source)),
                       accountTitle(registry_, source), colorOf(source)});
    }
    release(sources);
    return result;
}

QList<CalendarDatabase::Event> LibecalCalendarStore::events(const QStringList& calendarIds, const QDateTime& from,
                                                            const QDateTime& to)
{
    QList<CalendarDatabase::Event> result;
    const QList<ESource*> sources = enabledCalendars(registry_);
    for (ESource* source : sources) {
        const QString id = text(e_source_get_uid(source));
        if (!calendarIds.contains(id))
            continue;
        GError* error = nullptr;
        EClient* client = nullptr;
        {
            const Deadline deadline(openTimeoutSeconds);
            client = libecal_calendar_store::open(source, deadline.cancellable(), &error);
        }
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

std::optional<EvolutionCalendarStore::Refusal> LibecalCalendarStore::addEvent(const QByteArray& ics)
{
    ESource* source = defaultCalendar(registry_);
    if (!source)
        return reasonOnly(Refusal::Reason::noCalendar, "no enabled calendar takes new events");
    GError* error = nullptr;
    EClient* client = nullptr;
    bool late = false;
    {
        const Deadline deadline(openTimeoutSeconds);
        client = libecal_calendar_store::open(source, deadline.cancellable(), &error);
        late = !client && deadline.passed();
    }
    g_object_unref(source);
    if (late) {
        logError("the default calendar does not answer:", error);
        return reasonOnly(Refusal::Reason::noAnswer, "the default calendar does not open");
    }
    if (!client)
        return refusal(error, "The calendar does not open");
    ICalComponent* calendar = i_cal_component_new_from_string(ics.constData());
    ICalComponent* event = calendar ? i_cal_component_get_first_component(calendar, I_CAL_VEVENT_COMPONENT) : nullptr;
    std::optional<Refusal> failure;
    // The write itself is not cut short: a calendar that opened answers,
    // and a write cancelled on its way may still be made, reported failed.
    if (!event) {
        failure = refusal(nullptr, "The event cannot be read");
    } else if (!e_cal_client_create_object_sync(E_CAL_CLIENT(client), event, E_CAL_OPERATION_FLAG_NONE, nullptr,
                                                nullptr, &error)) {
        failure = refusal(error, "The calendar refused the event");
    }
    if (event)
        g_object_unref(event);
    if (calendar)
        g_object_unref(calendar);
    g_object_unref(client);
    return failure;
}

// Calendars added, changed or removed come from the registry's signals;
// events from a live view of every calendar, opened without waiting for any.
void LibecalCalendarStore::watch(std::function<void()> changed)
{
    stopWatching();
    changed_ = std::move(changed);
    for (const char* signal : {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"})
        handlers_.append(g_signal_connect_swapped(registry_, signal, G_CALLBACK(libecal_calendar_store::announceSource),
                                                  &changed_));
    watch_ = std::make_unique<Watch>();
    watch_->owner = this;
    const QList<ESource*> sources = enabledCalendars(registry_);
    for (ESource* source : sources) {
        e_cal_client_connect(
            source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), watch_->cancellable,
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
                            g_signal_connect(view, signal, G_CALLBACK(libecal_calendar_store::announce),
                                             &owner->owner->changed_);
                        libecal_calendar_store::startAside(view);
                    },
                    watch);
            },
            watch_.get());
    }
    release(sources);
}

void LibecalCalendarStore::stopWatching()
{
    watch_.reset();
    for (const unsigned long handler : handlers_)
        g_signal_handler_disconnect(registry_, handler);
    handlers_.clear();
    changed_ = nullptr;
}

// The module's entry point: blocks until the registry answers, or not.
extern "C" Q_DECL_EXPORT EvolutionCalendarStore* zazor_connect_calendar_store()
{
    GError* error = nullptr;
    ESourceRegistry* registry = nullptr;
    {
        const Deadline deadline(EvolutionCalendarStore::openTimeoutSeconds);
        registry = e_source_registry_new_sync(deadline.cancellable(), &error);
    }
    if (!registry) {
        logError("calendar sources do not answer:", error);
        return nullptr;
    }
    // Where no registry runs on the bus, one is still made, empty; a
    // running one always holds its built-in sources.
    GList* sources = e_source_registry_list_sources(registry, nullptr);
    const bool answered = sources != nullptr;
    g_list_free_full(sources, g_object_unref);
    if (!answered) {
        qCInfo(lcDeviceCalendars) << "calendar sources do not answer: no source registry runs";
        g_object_unref(registry);
        return nullptr;
    }
    return new LibecalCalendarStore(registry);
}
