/*
 * Puts the calendar's grids, lists and sheets into the gallery, filled with one invented week.
 * weekStart() and at() place the times in the current week, page() turns them into the calendar
 * reply, and model() sets that reply, saves the islands and starts the CalendarModel that the
 * grids and lists show. Shared ids hold the data together: spaces s1 to s4, external calendar c1
 * and the item consult. The external-event and booking-detail screens do without the model and
 * fill their records by hand.
 */
#include "DozudOru/calendar/CalendarDateChooser.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarAdjustmentSheet.h"
#include "DozudOru/calendar/grids/CalendarBookingDetail.h"
#include "DozudOru/calendar/grids/CalendarDateStrip.h"
#include "DozudOru/calendar/grids/CalendarDayList.h"
#include "DozudOru/calendar/grids/CalendarMonthGrid.h"
#include "DozudOru/calendar/grids/CalendarWeekGrid.h"
#include "DozudOru/calendar/grids/ExternalEventSheet.h"
#include "DozudOru/calendar/grids/WeekGridOverflow.h"
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddRequest.h"
#include "DozudOru/app/AppData.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

namespace calendar_grid_screens {

// Monday of the current week, 00:00 local time.
QDateTime weekStart()
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the shift is 0 on Monday, -2 on
    // Wednesday and -6 on Sunday. The day comes from the system date, not from the workspace's
    // clock.
    const QDate today = QDate::currentDate();
    return QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
}

// day runs from 0 for Monday to 6 for Sunday, and the hour is local. at(2, 19, 30) adds 2 days and
// 70200 seconds to Monday midnight, which is Wednesday 19:30, and then converts it to UTC, so that
// the ISO strings made from it end in Z and name one instant.
QDateTime at(int day, int hour, int minute = 0)
{
    return weekStart().addDays(day).addSecs(hour * 3600 + minute * 60).toUTC();
}

// An entry with the fields the rows have in common; key doubles as itemId. Without a start the row
// carries dueAt alone, as the two tasks and the all-day booking do.
QJsonObject row(const QString& key, const QString& title, const std::optional<QDateTime>& start, const QDateTime& due,
                const QJsonObject& extra = {})
{
    QJsonObject made{{"key", key},        {"itemId", key},       {"title", title},    {"type", "event"},
                     {"spaceId", "s1"},   {"done", false},       {"version", 1},      {"recurring", false},
                     {"current", false},  {"important", false},  {"assignees", QJsonArray()},
                     {"dueAt", due.toString(Qt::ISODateWithMs)}};
    if (start)
        made.insert("startAt", start->toString(Qt::ISODateWithMs));
    // Runs last so that extra can replace a default: a spaceId of s2 overwrites s1, while a key
    // such as slot is simply added.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        made.insert(it.key(), it.value());
    return made;
}

QByteArray page(const QString& state)
{
    // Every other state gives the full week, so a misspelt name shows a filled calendar and no
    // error.
    if (state == QStringLiteral("empty"))
        return R"({"entries":[],"external":[]})";
    // The rows cover the hard cases of a layout. On Monday two entries start together at 9:00, on
    // Thursday one from 14:00 to 16:00 encloses another from 14:30 to 15:30, and the trip crosses
    // midnight from Saturday 22:00 to Sunday 7:00. On Friday all three calls are under way between
    // 9:30 and 10:00.
    const QJsonArray entries{
        row("standup", "Standup", at(0, 9), at(0, 9, 30), {{"spaceId", "s2"}}),
        row("review", "Design review", at(0, 9), at(0, 10, 30), {{"important", true}, {"spaceId", "s2"}}),
        row("lunch", "Lunch with Aigerim", at(1, 12), at(1, 13), {{"spaceId", "s4"}}),
        row("gym", "Gym", at(2, 18), at(2, 19, 30), {{"recurring", true}, {"spaceId", "s4"}}),
        row("consult", "Consultations", at(3, 10), at(3, 12), {{"slot", true}, {"booked", 2}}),
        row("planning", "Quarter planning", at(3, 14), at(3, 16), {{"spaceId", "s2"}}),
        row("school", "Parents' meeting", at(3, 14, 30), at(3, 15, 30), {{"spaceId", "s3"}}),
        row("report", "Send the report", std::nullopt, at(4, 15), {{"type", "task"}}),
        row("birthday", "Dana's birthday", std::nullopt, at(4, 23, 59), {{"type", "task"}}),
        row("trip", "Train to Almaty", at(5, 22), at(6, 7)),
        row("done", "Dentist", at(1, 8), at(1, 8, 45), {{"done", true}}),
        // An invitation the user declined: grey and faint.
        row("breakfast", "Breakfast with the neighbours", at(2, 8), at(2, 9, 30),
            {{"guest", QJsonObject{{"status", "declined"}}}}),
        // Three at once on Friday: a cascade on a wide column, a badge on a narrow one.
        row("call1", "Call with the bank", at(4, 9), at(4, 10, 30), {{"spaceId", "s2"}}),
        row("call2", "Supplier call", at(4, 9, 15), at(4, 10), {{"spaceId", "s4"}}),
        row("call3", "Interview", at(4, 9, 30), at(4, 11), {{"spaceId", "s3"}}),
        // An all-day booking keeps its mark in the header.
        row("visit", "Visit to the notary", std::nullopt, at(0, 23, 59), {{"booking", QJsonObject{{"id", "bk1"}}}}),
    };
    // An all-day event carries a bare local date. Going back through toLocalTime() is needed for
    // it: five hours east of UTC, Wednesday midnight is Tuesday 19:00 in UTC, whose date is a day
    // early. The calendarId c1 is the calendar that model() announces.
    const QJsonArray external{
        QJsonObject{{"key", "x1"}, {"calendarId", "c1"}, {"title", "Team offsite"}, {"allDay", true},
                    {"date", at(2, 0).toLocalTime().date().toString(Qt::ISODate)}},
        QJsonObject{{"key", "x2"}, {"calendarId", "c1"}, {"title", "School concert"}, {"allDay", false},
                    {"start", at(2, 17).toString(Qt::ISODateWithMs)}, {"end", at(2, 18).toString(Qt::ISODateWithMs)}},
        // An outside event in the hours on screen, in the same frame as the local cards.
        QJsonObject{{"key", "x3"}, {"calendarId", "c1"}, {"title", "Choir rehearsal"}, {"allDay", false},
                    {"start", at(5, 11).toString(Qt::ISODateWithMs)}, {"end", at(5, 12, 30).toString(Qt::ISODateWithMs)}},
    };
    return QJsonDocument(QJsonObject{{"entries", entries}, {"external", external}}).toJson(QJsonDocument::Compact);
}

// Islands of different kinds, so that their entries differ in colour.
QList<Space> islands()
{
    QList<Space> made;
    // The ids have to cover each spaceId that page() uses, s1 to s4, or an entry would refer to an
    // island that is not in the store.
    const QList<std::tuple<const char*, const char*, const char*>> kinds{{"s1", "home", "Home"},
                                                                         {"s2", "project", "Renovation"},
                                                                         {"s3", "trip", "Trip to Almaty"},
                                                                         {"s4", "personal", "Me"}};
    for (const auto& [id, kind, name] : kinds) {
        Space space;
        // fromLatin1 is enough while these literals stay ASCII; a name in another script would
        // come out garbled.
        space.id = QString::fromLatin1(id);
        space.name = QString::fromLatin1(name);
        space.kind = QString::fromLatin1(kind);
        space.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
        space.encMode = QStringLiteral("shared");
        space.memberScope = QStringLiteral("all");
        made << space;
    }
    return made;
}

// One booking of consult as JSON, 1800 seconds or half an hour long. id serves as the person's
// userId too, so bookings with different ids belong to different people.
QJsonObject bookingRow(const QString& id, const QString& name, const QDateTime& start)
{
    return {{"id", id},
            {"itemId", "consult"},
            {"title", "Consultations"},
            {"start", start.toString(Qt::ISODateWithMs)},
            {"end", start.addSecs(1800).toString(Qt::ISODateWithMs)},
            {"status", "confirmed"},
            {"host", QJsonObject{{"userId", "gallery"}}},
            {"person", QJsonObject{{"userId", id}, {"name", name}}},
            {"createdAt", at(0, 8).toString(Qt::ISODateWithMs)}};
}

// Sets the replies and saves the islands first and creates the model last, since the load it
// starts draws on them. The model is on the heap and is handed owner, so callers make their holder
// before calling this and keep it as long as the views that use the returned reference.
CalendarModel& model(GalleryWorkspace& workspace, const QString& state, QObject* owner)
{
    // The consultations' bookings: two in its first row, one in its second.
    const QJsonArray bookings{bookingRow("bk-a", "Dana", at(3, 10)), bookingRow("bk-b", "Ermek", at(3, 10, 10)),
                              bookingRow("bk-c", "Aruzhan", at(3, 11))};
    workspace.service().answer(QStringLiteral("GET /api/v1/items/consult/bookings"), 200,
                               QJsonDocument(QJsonObject{{"items", bookings}}).toJson(QJsonDocument::Compact));
    workspace.data().store().saveSpaces(islands());
    workspace.service().answer(QStringLiteral("GET /api/v1/calendar"), 200, page(state));
    workspace.service().answer(QStringLiteral("GET /api/v1/me/calendars"), 200,
                               R"({"items":[{"id":"c1","name":"School","hue":200,"visible":true}]})");
    // Wednesday 10:00 of the same week as the fixtures, so the model starts where the entries are,
    // whichever day it is today.
    auto* made = new CalendarModel(workspace.data(), workspace.data().client(), at(2, 10), owner);
    // Observing comes before loading; the other way round, the first results could arrive while
    // nothing is listening.
    made->startObserving();
    made->startLoad();
    return *made;
}

// The record counterpart of bookingRow(), for the screen that takes bookings directly. It also
// lasts half an hour and reuses id for the person. The host is left unset for the caller to fill
// in.
Components::Schemas::Booking booking(const QString& id, const QString& name, const QDateTime& start)
{
    Components::Schemas::Booking made;
    made.id = id;
    made.itemId = QStringLiteral("consult");
    made.title = QStringLiteral("Consultations");
    made.start = start;
    made.end = start.addSecs(1800);
    made.person.userId = id;
    made.person.name = name;
    made.chatAvailable = true;
    return made;
}

// Registers the screens during static initialisation; the value itself is of no use. The builders
// capture nothing and receive their state as an argument, so the list below is needed only while
// registering.
const bool registered = [] {
    const QStringList loaded{QStringLiteral("loaded"), QStringLiteral("empty")};
    // "crowded": the grid can open a day, so Friday's three at once on a
    // narrow column give way to a badge.
    Gallery::add({QStringLiteral("calendar-week-grid"),
                  loaded + QStringList{QStringLiteral("world"), QStringLiteral("crowded")}, QSize(1000, 720),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* holder = new QWidget;
                      const bool world = state == QStringLiteral("world");
                      // world and crowded change the grid and not the data, so both ask model()
                      // for the loaded week. The other two states are passed on unchanged.
                      const bool filled = world || state == QStringLiteral("crowded");
                      CalendarModel& calendar = model(workspace, filled ? QStringLiteral("loaded") : state, holder);
                      CalendarWeekGrid::Actions actions;
                      // An empty handler is enough, because what counts is that openDay is set at
                      // all.
                      if (state == QStringLiteral("crowded"))
                          actions.openDay = [](const QDateTime&) {};
                      auto* grid = new CalendarWeekGrid(calendar, actions, holder);
                      grid->setDays(calendar.weekDays());
                      // The pixel world's look: island tints and the mascot on the now line.
                      grid->setPixelWorld(world);
                      if (world)
                          grid->setOnVovuvado([] {});
                      // Everything is on Tuesday: u1 is busy from 9:00 to 11:00, u2 from 14:00 to
                      // 15:00, and the window from 11:00 to 14:00 is the gap between them. The
                      // window is written out, not computed, so it has to be moved by hand along
                      // with the spans.
                      CalendarBusyLayer busy;
                      busy.people = {{QStringLiteral("u1"), QStringLiteral("Aigerim"), 30, {{at(1, 9), at(1, 11)}}},
                                     {QStringLiteral("u2"), QStringLiteral("Timur"), 210, {{at(1, 14), at(1, 15)}}}};
                      busy.windows = {{at(1, 11), at(1, 14)}};
                      grid->setBusy(busy);
                      auto* layout = new QVBoxLayout(holder);
                      layout->setContentsMargins(0, 0, 0, 0);
                      layout->addWidget(grid);
                      return holder;
                  }});
    Gallery::add({QStringLiteral("calendar-week-grid-draft"), {QStringLiteral("draft")}, QSize(1000, 720),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      auto* holder = new QWidget;
                      CalendarModel& calendar = model(workspace, QStringLiteral("loaded"), holder);
                      auto* grid = new CalendarWeekGrid(calendar, {}, holder);
                      grid->setDays(calendar.threeDays());
                      // Wednesday at 11:00, an hour that is free in the fixtures: breakfast ends
                      // at 9:30 and the next timed event starts at 17:00, so no card covers the
                      // draft.
                      grid->setDraft(new CalendarQuickAddRequest(at(2, 0), at(2, 11), holder));
                      auto* layout = new QVBoxLayout(holder);
                      layout->setContentsMargins(0, 0, 0, 0);
                      layout->addWidget(grid);
                      return holder;
                  }});
    Gallery::add({QStringLiteral("calendar-date-chooser"), {QStringLiteral("chosen")}, QSize(420, 420),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      auto* holder = new QWidget;
                      // The layout here keeps the style's default margins, as do the month,
                      // day-list and strip screens, while the week grids clear theirs to fill the
                      // whole holder.
                      auto* chooser = new CalendarDateChooser(model(workspace, QStringLiteral("loaded"), holder), {}, holder);
                      auto* layout = new QVBoxLayout(holder);
                      layout->addWidget(chooser);
                      return holder;
                  }});
    Gallery::add({QStringLiteral("calendar-month-grid"), loaded, QSize(520, 420),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* holder = new QWidget;
                      auto* grid = new CalendarMonthGrid(model(workspace, state, holder), holder);
                      auto* layout = new QVBoxLayout(holder);
                      layout->addWidget(grid);
                      return holder;
                  }});
    Gallery::add({QStringLiteral("calendar-day-list"), loaded, QSize(520, 640),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* holder = new QWidget;
                      CalendarModel& calendar = model(workspace, state, holder);
                      // Thursday, the fullest choice for a list: it has the consultations with
                      // their bookings and two meetings that overlap.
                      auto* list = new CalendarDayList(calendar, at(3, 0), {}, holder);
                      auto* layout = new QVBoxLayout(holder);
                      layout->addWidget(list);
                      layout->addStretch(1);
                      return holder;
                  }});
    Gallery::add({QStringLiteral("calendar-date-strip"), {QStringLiteral("loaded")}, QSize(420, 100),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* holder = new QWidget;
                      auto* strip = new CalendarDateStrip(model(workspace, state, holder), holder);
                      auto* layout = new QVBoxLayout(holder);
                      layout->addWidget(strip);
                      return holder;
                  }});
    Gallery::add({QStringLiteral("calendar-adjustment-sheet"), {QStringLiteral("one"), QStringLiteral("recurring")},
                  QSize(620, 420), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* holder = new QWidget;
                      CalendarModel& calendar = model(workspace, QStringLiteral("loaded"), holder);
                      // A pending move of the gym row from page(), found by its key. Wednesday
                      // 18:00 to 19:30 becomes 19:00 to 20:30, an hour later and just as long.
                      CalendarAdjustment edit;
                      edit.entry.key = QStringLiteral("gym");
                      edit.entry.title = QStringLiteral("Gym");
                      // The flag follows the gallery state and not the row in page(), which is
                      // recurring in both cases, so the sheet can be seen with and without a
                      // series.
                      edit.entry.recurring = state == QStringLiteral("recurring");
                      edit.startAt = at(2, 19);
                      edit.dueAt = at(2, 20, 30);
                      auto* sheet = new CalendarAdjustmentSheet(calendar, edit, holder);
                      auto* layout = new QVBoxLayout(holder);
                      layout->setContentsMargins(0, 0, 0, 0);
                      layout->addWidget(sheet);
                      return holder;
                  }});
    Gallery::add({QStringLiteral("calendar-external-event"), {QStringLiteral("timed"), QStringLiteral("device")},
                  QSize(560, 320), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      Components::Schemas::ExternalEvent event;
                      // The timed state repeats event x2 of page() and passes no launch command.
                      // The device state switches to ids that start with "device:" and supplies a
                      // command, so the two differ in ids and launch but not in title or time.
                      const bool device = state == QStringLiteral("device");
                      event.key = device ? QStringLiteral("device:e1:1") : QStringLiteral("x2");
                      event.calendarId = device ? QStringLiteral("device:cal") : QStringLiteral("c1");
                      event.title = QStringLiteral("School concert");
                      event.start = at(2, 17);
                      event.end = at(2, 18);
                      event.location = QStringLiteral("Assembly hall");
                      return new ExternalEventSheet(event, QStringLiteral("School"),
                                                    device ? std::optional<DesktopCalendarApp::Launch>(
                                                                 {QStringLiteral("gnome-calendar"), {}})
                                                           : std::nullopt);
                  }});
    // "host": the viewer hosts the first booking, which gives it the chats menu.
    Gallery::add({QStringLiteral("calendar-booking-detail"), {QStringLiteral("two"), QStringLiteral("host")},
                  QSize(620, 480), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Thursday 10:00 to 10:30; the second booking follows directly and ends at
                      // 11:00.
                      Components::Schemas::Booking hosted = booking("b1", "Dana", at(3, 10));
                      if (state == QStringLiteral("host"))
                          hosted.host.userId = workspace.data().userId();
                      // The second person's name is empty, so the view also has to handle a
                      // booking without a name.
                      return new CalendarBookingDetail(workspace.data(), {hosted, booking("b2", "", at(3, 10, 30))});
                  }});
    Gallery::add({QStringLiteral("calendar-all-day-list"), {QStringLiteral("loaded")}, QSize(520, 420),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* holder = new QWidget;
                      CalendarModel& calendar = model(workspace, state, holder);
                      // Friday has two tasks without a start, due at 15:00 and 23:59, next to the
                      // three timed calls.
                      auto* list = new WeekGridOverflow(calendar, at(4, 0), false, holder);
                      auto* layout = new QVBoxLayout(holder);
                      layout->setContentsMargins(0, 0, 0, 0);
                      layout->addWidget(list);
                      return holder;
                  }});
    return true;
}();

}  // namespace calendar_grid_screens
