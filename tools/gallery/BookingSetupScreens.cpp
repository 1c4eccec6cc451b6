/*
 * Registers the host's side of booking in the gallery: the row on an item, the steps of the setup
 * sheet, and the calendar copy editor. The sheet screens share one route: canned service answers
 * are set first, then a sheet is built on a guest session and opened at the requested step. The
 * item id "i1" ties the answers to the widgets, and dates are derived from the workspace's clock.
 * Each builder returns a host widget that holds what it shows.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/booking/setup/BookingRowRules.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSetupSheet.h"
#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/booking/setup/CalendarCopyEditor.h"
#include "DozudOru/booking/setup/ItemBookingSection.h"
#include "ZazorKit/session/Session.h"
#include "testing/InMemoryCalendarDatabase.h"
#include "platform/clock/Clock.h"
#include "platform/secrets/SecretStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QVBoxLayout>

namespace booking_setup_screens {

// A confirmed half-hour meeting created two days before it starts. The guest's user id is built
// from the booking id, so "b1" gives "b1-guest" and different bookings get different people.
// Entries in extra go in last and replace defaults with the same key.
QJsonObject booking(const QString& id, const QString& name, const QDateTime& start, const QJsonObject& extra = {})
{
    QJsonObject made{{"id", id},
                     {"itemId", "i1"},
                     {"title", "Consultation"},
                     {"start", ZazorClient::encodeDate(start)},
                     {"end", ZazorClient::encodeDate(start.addSecs(1800))},
                     {"status", "confirmed"},
                     {"host", QJsonObject{{"userId", "me"}}},
                     {"person", QJsonObject{{"userId", id + "-guest"}, {"name", name}}},
                     {"createdAt", ZazorClient::encodeDate(start.addDays(-2))}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        made.insert(it.key(), it.value());
    return made;
}

// Describes the booking page for a state, changing a few fields and leaving the rest fixed.
// "closed" clears open and drops upcoming from 2 to 0; "notBookable" stays open but clears
// bookable; "stuck" reports 2 stuck calendar entries. A name it does not compare, such as "open",
// gives the ordinary open page.
QJsonObject page(const QString& state)
{
    const bool open = state != QStringLiteral("closed");
    QJsonObject made{{"capacity", 2},          {"meetingMinutes", 30},  {"minHoursAhead", 2},
                     {"maxDaysAhead", 14},     {"gapMinutes", 10},      {"meetingMode", "zazor"},
                     {"itemId", "i1"},         {"open", open},          {"bookable", state != QStringLiteral("notBookable")},
                     {"upcoming", open ? 2 : 0}, {"past", 4},           {"timeZone", "Asia/Almaty"},
                     {"url", "https://zazor.example/book/6f1c2a"},
                     {"googleCalendar", QJsonObject{{"available", true}, {"connected", true},
                                                    {"email", "host@example.com"},
                                                    {"stuck", state == QStringLiteral("stuck") ? 2 : 0}}}};
    return made;
}

// Service answers for the sheet: a week of times, two bookings, a history.
void answerSheet(GalleryWorkspace& workspace, const QString& state)
{
    const QDateTime now = workspace.data().clock().now();
    // The clock is converted to Almaty time before the date is taken, since the day may already
    // have changed there. At 21:00 UTC it is past midnight in Almaty, so adding one day gives a
    // date two days after the UTC one.
    const QDateTime day(now.toTimeZone(QTimeZone("Asia/Almaty")).date().addDays(1), QTime(10, 0),
                        QTimeZone("Asia/Almaty"));
    QJsonArray meetings;
    // One day's pattern in time order, repeated for each day below. The inner loop's limit of 6
    // must match its length.
    const char* states[] = {"free", "booked", "free", "skipped", "busy", "free"};
    // Three days of six slots make 18 meetings.
    for (int d = 0; d < 3; ++d) {
        for (int i = 0; i < 6; ++i) {
            // Steps of 2400 seconds are 40 minutes: the 30-minute meeting plus the 10-minute gap
            // that page() states. Slots start at 10:00, 10:40, 11:20, 12:00, 12:40 and 13:20.
            const QDateTime start = day.addDays(d).addSecs(i * 2400);
            // Stays an empty array unless the slot is booked. A booked slot lists two entries,
            // which fills its capacity of 2; the second has an id but no name, so the preview
            // covers both forms.
            QJsonArray bookings;
            if (QLatin1String(states[i]) == QLatin1String("booked"))
                bookings = {QJsonObject{{"id", "b1"}, {"name", "Аружан"}}, QJsonObject{{"id", "b2"}}};
            meetings.append(QJsonObject{{"start", ZazorClient::encodeDate(start)},
                                        {"end", ZazorClient::encodeDate(start.addSecs(1800))},
                                        {"state", states[i]},
                                        {"capacity", 2},
                                        {"bookings", bookings}});
        }
    }
    auto& service = workspace.service();
    service.answer("GET /api/v1/items/i1/booking", 200, QJsonDocument(page(state)).toJson());
    service.answer("GET /api/v1/items/i1/booking/preview", 200,
                   QJsonDocument(QJsonObject{{"meetings", meetings}}).toJson());
    // The guest asks to move to 10:00 two days after the first day shown, for the same half hour.
    const QJsonObject proposal{{"start", ZazorClient::encodeDate(day.addDays(2))},
                               {"end", ZazorClient::encodeDate(day.addDays(2).addSecs(1800))},
                               {"by", "guest"}};
    const QJsonObject meeting{{"mode", "zazor"}, {"status", "ready"}, {"url", "https://zazor.example/call/1"}};
    // "b1" starts 2400 seconds after 10:00, at 10:40, which is the first day's "booked" slot in
    // the preview. It carries the proposal and a ready call link, while "b2" has neither.
    service.answerItems("GET /api/v1/items/i1/bookings",
                        {booking("b1", "Аружан", day.addSecs(2400), {{"proposal", proposal}, {"meeting", meeting}}),
                         booking("b2", "Daniyar Seitkali", day.addDays(1))});
}

// The answers go in before the sheet exists, so they are ready whenever it loads. The sheet also
// receives page(state) directly, built by the same function as the service's answer, so what it
// starts with agrees with what it fetches.
QWidget* sheet(GalleryWorkspace& workspace, const QString& state, BookingSetupStep step)
{
    answerSheet(workspace, state);
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    Session* guest = workspace.guestSession(host);
    auto* made = new BookingSetupSheet(*guest, &workspace.data(), "i1",
                                       Components::Schemas::BookingPage::fromJson(page(state)), step);
    // Opens the extra options on this step, so the screen shows them without a click.
    if (step == BookingSetupStep::how)
        made->model().setMore(true);
    layout->addWidget(made, 1);
    return host;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("booking-row"),
                  {QStringLiteral("open"), QStringLiteral("closed"), QStringLiteral("notBookable"),
                   QStringLiteral("offline")},
                  QSize(560, 140), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // "offline" is a 503 with an empty object as its body. The other names are
                      // passed to page(), which turns them into the matching successful reply.
                      if (state == QStringLiteral("offline"))
                          workspace.service().answer("GET /api/v1/items/i1/booking", 503, "{}");
                      else
                          workspace.service().answer("GET /api/v1/items/i1/booking", 200,
                                                     QJsonDocument(page(state)).toJson());
                      auto* host = new QWidget;
                      auto* layout = new QVBoxLayout(host);
                      auto* section = new ItemBookingSection(*workspace.guestSession(host), &workspace.data(), "i1");
                      layout->addWidget(section);
                      // The copy button gets its own half-hour event, starting now, and does not
                      // depend on the state.
                      layout->addWidget(new CalendarCopyButton(
                          {{"i1", "Consultation", workspace.data().clock().now(),
                            workspace.data().clock().now().addSecs(1800), false}}));
                      layout->addStretch(1);
                      // Loading starts after the answer is set and the row is in its layout.
                      section->load();
                      return host;
                  }});
    // "selected": the first free time is chosen and outlined.
    Gallery::add({QStringLiteral("booking-setup-when"), {QStringLiteral("open"), QStringLiteral("selected")},
                  QSize(620, 860), [](GalleryWorkspace& workspace, const QString& state) {
                      // Both states use the open page and differ just in the selection made below.
                      QWidget* made = sheet(workspace, QStringLiteral("open"), BookingSetupStep::when);
                      if (state == QStringLiteral("selected")) {
                          // Rebuilds the first slot of answerSheet() from the same clock, zone and
                          // hour: tomorrow at 10:00 in Almaty, marked "free". If the hour or the
                          // pattern changes there, it has to change here too.
                          const QTimeZone almaty("Asia/Almaty");
                          const QDate tomorrow = workspace.data().clock().now().toTimeZone(almaty).date().addDays(1);
                          // sheet() returns the host widget, so the booking sheet is looked up
                          // among its children.
                          made->findChild<BookingSetupSheet*>()->model().setSelected(
                              QDateTime(tomorrow, QTime(10, 0), almaty).toUTC());
                      }
                      return made;
                  }});
    // "stuck" needs no handling here; page() reads it and sets the calendar's stuck count.
    Gallery::add({QStringLiteral("booking-setup-how"), {QStringLiteral("open"), QStringLiteral("closed"), QStringLiteral("stuck")},
                  QSize(620, 1100), [](GalleryWorkspace& workspace, const QString& state) {
                      return sheet(workspace, state, BookingSetupStep::how);
                  }});
    Gallery::add({QStringLiteral("booking-setup-manage"), {QStringLiteral("open"), QStringLiteral("closed")},
                  QSize(620, 900), [](GalleryWorkspace& workspace, const QString& state) {
                      return sheet(workspace, state, BookingSetupStep::manage);
                  }});
    Gallery::add({QStringLiteral("booking-setup-history"), {QStringLiteral("notBookable")}, QSize(620, 700),
                  [](GalleryWorkspace& workspace, const QString& state) {
                      // Three days back puts "h1" in the past, and "h2" is a day earlier still.
                      const QDateTime past = workspace.data().clock().now().addDays(-3);
                      // The sheet loads when shown: its history answer goes in after the others.
                      QWidget* made = sheet(workspace, state, BookingSetupStep::history);
                      // answerSheet() has already set "b1" and "b2" for this same route. These
                      // entries are the history instead: one confirmed, and one whose extra status
                      // overrides the default with "cancelled".
                      workspace.service().answerItems("GET /api/v1/items/i1/bookings",
                                                      {booking("h1", "Аружан", past),
                                                       booking("h2", "Grandma Olga", past.addDays(-1),
                                                               {{"status", "cancelled"}})});
                      return made;
                  }});
    Gallery::add({QStringLiteral("calendar-copy-editor"), {QStringLiteral("saved"), QStringLiteral("failed")},
                  QSize(480, 260), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      const QDateTime start = workspace.data().clock().now().addDays(1);
                      auto* host = new QWidget;
                      auto* database = new InMemoryCalendarDatabase(host);
                      // The failure is prepared for both states, but the builder calls save() just
                      // for "failed". Pressing save by hand in the other state meets the same
                      // prepared failure.
                      database->setCreateFailure(QStringLiteral("The calendar is read-only"));
                      // The editor works on the in-memory database, so the screen writes to no
                      // real calendar. Both have the host as parent and are destroyed with it.
                      auto* editor = new CalendarCopyEditor({"i1", "Consultation with Аружан", start,
                                                             start.addSecs(1800), false},
                                                            {database, nullptr}, host);
                      auto* layout = new QVBoxLayout(host);
                      layout->setContentsMargins(0, 0, 0, 0);
                      layout->addWidget(editor);
                      // Saves once the failure is set and the editor is in its layout, so the
                      // screen opens with the attempt already made.
                      if (state == QStringLiteral("failed"))
                          editor->save();
                      return host;
                  }});
    return true;
}();

}  // namespace booking_setup_screens
