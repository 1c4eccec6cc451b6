/*
 * Registers two gallery screens, one for a public booking page and one for a person's own
 * bookings. The state name selects a JSON reply, which is given to the workspace's service before
 * the view's model is told to load or start; "loading" holds the service instead. All times are
 * whole-hour offsets from one base, which is how meetings, bookings and proposals in separate
 * replies line up.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/booking/pages/MyBookingsModel.h"
#include "DozudOru/booking/pages/MyBookingsView.h"
#include "DozudOru/booking/pages/PublicBookingModel.h"
#include "DozudOru/booking/pages/PublicBookingSheet.h"
#include "api/client/ZazorClient.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace booking_pages_screens {

// Whole hours from tomorrow's nine o'clock, so that the times stay upcoming.
QDateTime at(int hours)
{
    // Nine o'clock is in the machine's local zone and comes from the system date, not from the
    // workspace's clock. at(4) is 13:00 tomorrow and at(25) is 10:00 the day after, unless the
    // clocks change in between.
    const QDateTime nine(QDate::currentDate().addDays(1), QTime(9, 0));
    return nine.addSecs(qint64(hours) * 3600).toUTC();
}

// Uses the client's own date encoder, so the fixtures follow the format the client writes.
QString hour(int hours)
{
    return ZazorClient::encodeDate(at(hours));
}

// A confirmed one-hour booking made 48 hours before the base time. Keys in extra are applied last:
// a new key is added, and an existing one is replaced, as when "cancelled" takes the place of
// "confirmed".
QJsonObject booking(const QString& id, int start, const QString& title, QJsonObject extra = {})
{
    QJsonObject json{{"id", id},
                     {"itemId", "item-1"},
                     {"title", title},
                     {"start", hour(start)},
                     {"end", hour(start + 1)},
                     {"status", "confirmed"},
                     {"host", QJsonObject{{"userId", "host"}, {"name", "Aigerim"}}},
                     {"person", QJsonObject{{"userId", "gallery"}}},
                     {"reminderMinutes", 30},
                     {"createdAt", hour(-48)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

// An hour with two places; free 0 makes it full. Without a booking id the "mine" key is left out
// altogether, not sent as an empty string.
QJsonObject meeting(int start, int free, const QString& mine = {})
{
    QJsonObject json{{"start", hour(start)}, {"end", hour(start + 1)}, {"free", free}, {"capacity", 2}};
    if (!mine.isEmpty())
        json["mine"] = mine;
    return json;
}

QByteArray publicPage(const QString& state)
{
    QJsonArray meetings;
    // Spreads nine starts over three days: 9, 10, 11, 13 and 14 o'clock tomorrow, then 9, 10 and
    // 11, then 10. The 11 o'clock start tomorrow is full, and the others have one place left.
    for (const int start : {0, 1, 2, 4, 5, 24, 25, 26, 49})
        meetings.append(meeting(start, start == 2 ? 0 : 1, state == "booked" && start == 4 ? "b1" : QString()));
    QJsonObject page{{"title", "Piano lesson"},
                     {"hostName", "Aigerim"},
                     {"meetings", state == "none" ? QJsonArray() : meetings},
                     {"blocked", false},
                     {"viewerIsHost", false},
                     {"timeZone", "Asia/Almaty"},
                     {"meetingMinutes", 45},
                     {"meetingMode", "google_meet"},
                     {"perPersonLimit", 2}};
    // The viewer's booking repeats the id "b1" and the start 4 that the meeting list marks as
    // "mine"; change them together. The host's proposal would move it from 13:00 tomorrow to 10:00
    // the day after.
    if (state == "booked") {
        QJsonObject proposal{{"start", hour(25)}, {"end", hour(26)}, {"by", "host"}};
        page["mine"] = QJsonArray{booking(
            "b1", 4, "Piano lesson",
            {{"meeting", QJsonObject{{"mode", "google_meet"}, {"status", "ready"}, {"url", "https://meet.example.test/abc"}}},
             {"proposal", proposal},
             {"guestNote", "Bring the sheet music"}})};
        page["googleCalendar"] = QJsonObject{{"available", true}, {"connected", true}, {"email", "me@example.test"}, {"stuck", 2}};
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QByteArray myBookings(const QString& state)
{
    // The empty list carries no cursor, whereas the other replies end with nextCursor "more".
    if (state == "empty")
        return R"({"items":[]})";
    QJsonArray items;
    // Negative offsets count back from nine tomorrow, so -30 is 03:00 today and -28 is 05:00
    // today.
    if (state == "past") {
        items = {booking("p1", -30, "Haircut"), booking("p2", -28, "Tax advice", {{"status", "cancelled"}})};
    } else {
        items = {booking("b1", 1, "Piano lesson",
                         {{"chatAvailable", true},
                          {"proposal", QJsonObject{{"start", hour(26)}, {"end", hour(27)}, {"by", "host"}}}}),
                 booking("b2", 3, "Dentist", {{"guestNote", "Second floor, room 12"}}),
                 booking("b3", 26, "Language exchange")};
    }
    return QJsonDocument(QJsonObject{{"items", items}, {"nextCursor", "more"}}).toJson(QJsonDocument::Compact);
}

const bool registered = [] {
    Gallery::add({QStringLiteral("booking-public-page"),
                  {QStringLiteral("loading"), QStringLiteral("gone"), QStringLiteral("free"), QStringLiteral("none"),
                   QStringLiteral("booked")},
                  QSize(620, 900), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      const QString path = QStringLiteral("GET /api/v1/book/gallery-link");
                      if (state == "loading")
                          workspace.service().hold();
                      else if (state == "gone")
                          workspace.service().answer(path, 404, R"({"error":{"code":"not_found"}})");
                      else
                          workspace.service().answer(path, 200, publicPage(state));
                      // The client callback keeps a reference to the workspace's data and asks it
                      // for a client on each call, so the workspace has to outlive the sheet.
                      AppData& data = workspace.data();
                      auto* sheet = new PublicBookingSheet([&data] { return data.client(); }, &data,
                                                           QStringLiteral("gallery-link"), [] {}, [] {});
                      sheet->model().load();
                      // The picked time must equal a start from publicPage() that still has room:
                      // at(1) has one free place, while at(2) has none.
                      if (state == "free")
                          sheet->model().pick(at(1));
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("booking-mine"),
                  {QStringLiteral("loading"), QStringLiteral("upcoming"), QStringLiteral("past"), QStringLiteral("empty")},
                  QSize(620, 900), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      if (state == "loading")
                          workspace.service().hold();
                      else
                          workspace.service().answer(QStringLiteral("GET /api/v1/me/bookings"), 200, myBookings(state));
                      AppData& data = workspace.data();
                      auto* view = new MyBookingsView([&data] { return data.client(); }, &data);
                      // History is switched on before start(), so the model begins in the right
                      // list.
                      if (state == "past")
                          view->model().setHistory(true);
                      view->model().start();
                      // "b2" has to match an id in myBookings(); it is the upcoming booking that
                      // carries a guest note.
                      if (state == "upcoming")
                          view->model().setOpenBooking(QStringLiteral("b2"));
                      return view;
                  }});
    return true;
}();

}  // namespace booking_pages_screens
