/*
 * Puts the calendar in four view and layout pairs, and the calendar settings, into the gallery
 * with prepared answers in place of a live service. Each entry's builder gives the workspace's
 * service its answers, then creates the widget and ties its helper objects to it. The saved view
 * and layout are shared settings, so a builder writes both before it creates its view. Device
 * calendars come from an in-memory database, with access denied for the calendar and granted for
 * the settings page.
 */
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/CalendarSettingsView.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "ZazorKit/session/Session.h"
#include "api/records/Space.h"
#include "testing/InMemoryCalendarDatabase.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSettings>

namespace calendar_screens {

// The day's page: an event, a done task and an outside holiday, all on the
// day the calendar opens at, so that every view shows them.
QString page(const QDateTime& now)
{
    // The day is taken in local time and the hours are turned back into UTC. At UTC+5 a clock of
    // 2026-01-14T22:00Z is already the 15th, so at(9) gives 2026-01-15T04:00:00Z and the holiday's
    // date is 2026-01-15.
    const QDate day = now.toLocalTime().date();
    const auto at = [day](int hour) { return QDateTime(day, QTime(hour, 0)).toUTC().toString(Qt::ISODate); };
    return QStringLiteral(R"({"entries":[
 {"key":"e1","itemId":"e1","title":"Dentist","type":"event","spaceId":"s1","done":false,
  "startAt":"%1","dueAt":"%2","version":1,"recurring":false,"current":false,
  "important":false,"assignees":[]},
 {"key":"e2","itemId":"e2","title":"Pay the rent","type":"task","spaceId":"s1","done":true,
  "dueAt":"%3","version":1,"recurring":false,"current":false,"important":true,"assignees":[]}],
 "external":[{"key":"x1","calendarId":"c1","title":"Holiday","allDay":true,"date":"%4"}]})")
        .arg(at(9), at(10), at(12), day.toString(Qt::ISODate));
}

// Prepares the answers to four requests. The offline state fails just the calendar request, with
// 503; calendars, spaces and circles still answer normally.
void answerCalendar(GalleryService& service, const QString& state, const QDateTime& now)
{
    if (state == QStringLiteral("offline"))
        service.answer(QStringLiteral("GET /api/v1/calendar"), 503, R"({"error":{"code":"down","message":"Down"}})");
    else
        service.answer(QStringLiteral("GET /api/v1/calendar"), 200, page(now).toUtf8());
    // The id c1 is the calendarId of the page's holiday, so the two must change together.
    service.answer(QStringLiteral("GET /api/v1/me/calendars"), 200,
                   R"({"items":[{"id":"c1","name":"Holidays","hue":20,"visible":true}]})");
    // The page's entries name spaceId s1, so the space they belong to has to carry that id.
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("Home");
    home.kind = QStringLiteral("home");
    home.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    home.encMode = QStringLiteral("shared");
    home.memberScope = QStringLiteral("all");
    service.answerItems(QStringLiteral("GET /api/v1/spaces"), {home.toJson()});
    service.answerItems(QStringLiteral("GET /api/v1/circles"), {});
}

// The computer's calendars, in memory: two when granted.
DeviceCalendarsStore* deviceStore(QObject* owner, bool granted)
{
    auto* database = new InMemoryCalendarDatabase;
    database->setAuthorization(granted ? CalendarDatabase::fullAccess : CalendarDatabase::denied);
    database->setCalendars({{"a", "Personal", "On this computer", QColor("#3b82f6")},
                            {"b", "Work", "anna@example.com", QColor("#ef4444")}});
    auto* store = new DeviceCalendarsStore(*database, UserDefaults::standard(), owner);
    // The store works on the database by reference, so the database has to outlive it. As a child
    // QObject it is deleted after the store's own destructor has run.
    database->setParent(store);
    return store;
}

// Circles to share busy times with: a family where two others share, and a
// pair where nobody does yet.
QList<FamilyCircle> sharingCircles(const QString& me)
{
    // Fills FamilyCircleMember by position, so a change in the order of its fields has to be
    // followed here.
    const auto member = [](const QString& id, const QString& name, std::optional<bool> shares) {
        return FamilyCircleMember{id, CircleRole::member, {}, name, {}, QStringLiteral("active"), shares};
    };
    FamilyCircle family;
    family.id = QStringLiteral("c1");
    family.kind = QStringLiteral("family");
    family.name = QStringLiteral("Family");
    family.members = {member(me, QStringLiteral("Me"), true), member(QStringLiteral("u1"), QStringLiteral("Аружан"), true),
                      member(QStringLiteral("u2"), QStringLiteral("Daniyar"), true)};
    // Starts as a copy, so the pair keeps the kind "family" while its id, name and members are
    // replaced.
    FamilyCircle pair = family;
    pair.id = QStringLiteral("c2");
    pair.name = QStringLiteral("Us two");
    pair.members = {member(me, QStringLiteral("Me"), false), member(QStringLiteral("u3"), QStringLiteral("Alex"), false)};
    return {family, pair};
}

// Builds the entry for one view and layout. The builder runs after this call has returned, so it
// captures both strings by value.
Gallery::Entry mode(const QString& name, const QString& view, const QString& layout)
{
    return {name,
            {QStringLiteral("loaded"), QStringLiteral("offline")},
            QSize(900, 760),
            [view, layout](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                // The application reads the desktop clock: the page is set before it starts.
                answerCalendar(workspace.service(), state, QDateTime::currentDateTimeUtc());
                // Both keys are written for each entry because the defaults are shared: a value
                // left by an entry shown earlier would otherwise still be there. This also has to
                // come before the local view pointer, which hides the captured string of the same
                // name.
                UserDefaults::standard().setValue(QStringLiteral("calendar.view"), view);
                UserDefaults::standard().setValue(QStringLiteral("calendar.layout"), layout);
                auto* view = new CalendarView(workspace.data(), std::nullopt, nullptr, [](const Route&) {});
                view->setDeviceStore(deviceStore(view, false));
                return view;
            }};
}

const bool registered = [] {
    Gallery::add(mode(QStringLiteral("calendar-month"), QStringLiteral("month"), QStringLiteral("timeline")));
    Gallery::add(mode(QStringLiteral("calendar-week-agenda"), QStringLiteral("week"), QStringLiteral("agenda")));
    Gallery::add(mode(QStringLiteral("calendar-three-timeline"), QStringLiteral("three"), QStringLiteral("timeline")));
    Gallery::add(mode(QStringLiteral("calendar-day-timeline"), QStringLiteral("day"), QStringLiteral("timeline")));
    Gallery::add({QStringLiteral("calendar-settings"),
                  {QStringLiteral("loaded"), QStringLiteral("error")},
                  QSize(620, 900),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      GalleryService& service = workspace.service();
                      if (state == QStringLiteral("error")) {
                          service.answer(QStringLiteral("GET /api/v1/me/calendar/feeds"), 503, "{}");
                      } else {
                          service.answer(QStringLiteral("GET /api/v1/me/calendar/feeds"), 200,
                                         R"({"items":[{"id":"f1","target":"google","scope":"all",
                                         "createdAt":"2026-01-01T08:00:00Z","lastFetchedAt":"2026-01-14T08:00:00Z"}]})");
                          // The second calendar is hidden and carries an error, so the list holds
                          // a working and a failing calendar together.
                          service.answer(QStringLiteral("GET /api/v1/me/calendars"), 200,
                                         R"({"items":[{"id":"c1","name":"Holidays","hue":20,"visible":true},
                                         {"id":"c2","name":"Work","hue":240,"visible":false,"error":"unreachable"}]})");
                      }
                      // The calendar hands the settings its session and store;
                      // the failed load also has no circle to share with.
                      auto* owner = new QObject;
                      // The session comes first because its user's id is needed to put "Me" into
                      // both sharing circles.
                      Session* shared = workspace.guestSession(owner);
                      const QList<FamilyCircle> circles =
                          state == QStringLiteral("error") ? QList<FamilyCircle>() : sharingCircles(shared->user()->id);
                      DeviceCalendarsStore* store = deviceStore(owner, true);
                      auto* settings = new CalendarSettingsView(workspace.data(), {}, circles,
                                                                CalendarSettingsView::Sections{shared, store});
                      // The settings view takes the session and the store in its constructor, so
                      // they need an owner before the view exists. Handing that owner to the view
                      // afterwards ties their lifetime to the widget.
                      owner->setParent(settings);
                      return settings;
                  }});
    return true;
}();

}  // namespace calendar_screens
