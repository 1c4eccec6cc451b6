/*
 * Puts the calendar's companion screens into the gallery, each made by a builder that takes a
 * workspace and a state name and returns a widget. Except for the device calendars, every builder
 * makes a Page first, which starts a local session and yields the viewer's id; the fixtures then
 * use that id for the viewer's own membership and votes. Replies are set on the workspace's
 * service before the model or view that may ask for them is built. The ids c1, p1, u1 and u2 recur
 * in routes, JSON and circles, so they have to change together.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/CalendarFilter.h"
#include "DozudOru/calendar/CalendarIntroCard.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/calendar/busy/BusySharingSheet.h"
#include "DozudOru/calendar/busy/CircleBusyBar.h"
#include "DozudOru/calendar/busy/FindTimeSheet.h"
#include "DozudOru/calendar/busy/FreeLineView.h"
#include "DozudOru/calendar/busy/PeopleBusyBar.h"
#include "DozudOru/calendar/device/DeviceCalendarsSection.h"
#include "DozudOru/calendar/polls/CreatePollSheet.h"
#include "DozudOru/calendar/polls/DatePollView.h"
#include "DozudOru/calendar/polls/DatePollsStrip.h"
#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "testing/InMemoryCalendarDatabase.h"
#include "platform/clock/Clock.h"
#include "platform/secrets/SecretStore.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GallerySecrets.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtWidgets/QVBoxLayout>

namespace calendar_companion_screens {

// A page that owns a guest session over the gallery's service; the screen
// is built inside it.
struct Page {
    // Root of the screen and parent of the session. Page has no destructor, so the widget outlives
    // the local Page and passes to whoever calls the builder.
    QWidget* widget = new QWidget;
    Session* session = nullptr;
    QString me;

    explicit Page(GalleryWorkspace& workspace)
    {
        // The workspace's own temporary defaults.
        QSettings* defaults = &UserDefaults::standard();
        // A copy, which the factory lambda captures by value, so the session can still call it
        // after this constructor has returned. The Auth argument is ignored: each call gets the
        // same client.
        const ZazorClient client = workspace.data().client();
        session = new Session(KeychainStore(QStringLiteral("app.zazor.gallery"), false,
                                            std::make_shared<GallerySecrets>()),
                              defaults, [client](ZazorClient::Auth) { return client; }, workspace.data().clock());
        session->setParent(widget);
        // The session has to be started before the id is read below, because user() is
        // dereferenced directly and must already point at a user.
        session->startLocal();
        session->useLocalClient(client);
        me = session->user()->id;
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
    // Adding to the layout also makes the screen a child of the widget, which then owns it.
    void add(QWidget* screen, int stretch = 0) { static_cast<QVBoxLayout*>(widget->layout())->addWidget(screen, stretch); }
};

// shares has three cases: true, false, and nullopt for a member whose choice is not given. The
// record is filled by position, so reordering the fields of FamilyCircleMember breaks this line or
// shifts its values.
FamilyCircleMember member(const QString& id, const QString& name, std::optional<bool> shares,
                          const QString& status = QStringLiteral("active"))
{
    return {id, CircleRole::member, {}, name, {}, status, shares};
}

// Builds circle c1 with the viewer first, then u1 and u2, who share, and u3, whose sharing is
// unset. The order matters, since the busy-sharing screen reaches u1 and u2 as members[1] and
// members[2]. iShare sets the viewer's own flag alone.
FamilyCircle family(const QString& me, bool iShare)
{
    FamilyCircle circle;
    circle.id = QStringLiteral("c1");
    circle.kind = QStringLiteral("family");
    circle.name = QStringLiteral("Family");
    circle.members = {member(me, QStringLiteral("Me"), iShare), member("u1", "Аружан", true),
                      member("u2", "Daniyar", true), member("u3", "Grandma Olga", std::nullopt)};
    return circle;
}

QJsonObject span(const QDateTime& start, int hours)
{
    return {{"start", ZazorClient::encodeDate(start)}, {"end", ZazorClient::encodeDate(start.addSecs(hours * 3600))}};
}

// A busy reply for the seven days after from. The spans hang off 08:00 local time on the first
// day, not off from itself, so they keep their hours whatever time it is now, and on that day some
// may begin before from.
QByteArray busyAnswer(const QDateTime& from)
{
    const QDateTime day(from.date(), QTime(8, 0), Qt::LocalTime);
    // Offsets count from 08:00: 2 * 3600 gives 10:00 to 12:00 today, and a day plus 3600 gives
    // 09:00 to 15:00 tomorrow. By the same count u2 is busy today from 17:00 to 20:00 and the
    // viewer from 12:00 to 13:00.
    const QJsonArray u1 = {span(day.addSecs(2 * 3600), 2), span(day.addDays(1).addSecs(3600), 6)};
    const QJsonArray u2 = {span(day.addSecs(9 * 3600), 3), span(day.addDays(2), 4)};
    const QJsonObject answer{{"from", ZazorClient::encodeDate(from)},
                             {"to", ZazorClient::encodeDate(from.addDays(7))},
                             {"people", QJsonArray{QJsonObject{{"userId", "u1"}, {"spans", u1}},
                                                   QJsonObject{{"userId", "u2"}, {"spans", u2}}}},
                             {"mine", QJsonArray{span(day.addSecs(4 * 3600), 1)}},
                             {"sharing", true}};
    return QJsonDocument(answer).toJson();
}

QJsonObject pollAnswer(const QString& me, const QDateTime& now)
{
    const QDateTime day(now.date().addDays(2), QTime(18, 0), Qt::LocalTime);
    QJsonArray options;
    // Three evenings in a row, each from 18:00 to 20:00, the first two days after now: if now is a
    // Monday, o0 is Wednesday, o1 Thursday and o2 Friday.
    for (int i = 0; i < 3; ++i) {
        options.append(QJsonObject{{"id", QStringLiteral("o%1").arg(i)},
                                   {"start", ZazorClient::encodeDate(day.addDays(i))},
                                   {"end", ZazorClient::encodeDate(day.addDays(i).addSecs(7200))}});
    }
    auto answer = [](const QString& user, const QString& option, const QString& value) {
        return QJsonObject{{"userId", user}, {"optionId", option}, {"value", value}};
    };
    // The votes are uneven: the viewer has not answered o2, u1 has answered all three options and
    // u2 none. Voters appear by id only; their names are in family(), whose u3 does not take part.
    return {{"id", "p1"}, {"circleId", "c1"}, {"spaceId", "s1"}, {"title", "Dinner at grandma’s"},
            {"createdBy", me}, {"options", options}, {"participants", QJsonArray{me, "u1", "u2"}},
            {"answers", QJsonArray{answer(me, "o0", "yes"), answer(me, "o1", "maybe"), answer("u1", "o0", "yes"),
                                   answer("u1", "o1", "no"), answer("u1", "o2", "maybe")}},
            {"deadline", ZazorClient::encodeDate(now.addDays(3))}, {"status", "open"},
            {"createdAt", ZazorClient::encodeDate(now)}};
}

// The lambda runs while static objects are initialised, and that is what registers the screens;
// the bool only gives it something to initialise. The builders capture nothing from it, so they
// can be called long after it has returned.
const bool registered = [] {
    Gallery::add({QStringLiteral("calendar-busy-sharing"), {QStringLiteral("loaded")}, QSize(620, 420),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      Page page(workspace);
                      FamilyCircle solo;
                      solo.id = "solo";
                      solo.kind = "solo";
                      solo.name = "Me";
                      FamilyCircle friends = family(page.me, false);
                      friends.id = "c2";
                      friends.name = "Friends";
                      // Indexes 1 and 2 are u1 and u2 in the order family() sets. With the viewer
                      // passed as false too, nobody in this circle shares, while u3 stays unset.
                      friends.members[1].sharesBusy = false;
                      friends.members[2].sharesBusy = false;
                      page.add(new BusySharingSheet(*page.session, {family(page.me, true), friends, solo}, {}), 1);
                      return page.widget;
                  }});
    Gallery::add({QStringLiteral("calendar-find-time"), {QStringLiteral("loaded"), QStringLiteral("unknown")},
                  QSize(620, 860), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      Page page(workspace);
                      const QDateTime now = workspace.data().clock().now();
                      // The reply is set before the model exists, so even its first request finds
                      // one. The loaded state gets the week of spans; the other gets a 503, which
                      // leaves the busy times unknown.
                      if (state == QStringLiteral("loaded"))
                          workspace.service().answer("GET /api/v1/circles/c1/busy", 200, busyAnswer(now));
                      else
                          workspace.service().answer("GET /api/v1/circles/c1/busy", 503, "{}");
                      Space island;
                      island.owner = {"circle", "c1"};
                      auto* model = new FindTimeModel(*page.session, workspace.data().clock(),
                                                      {family(page.me, true)}, {island}, QString("c1"));
                      page.add(new FindTimeSheet(model, {}, {}), 1);
                      return page.widget;
                  }});
    // The intro card reopened from the menu: all three steps, one or two done.
    Gallery::add({QStringLiteral("calendar-intro"), {QStringLiteral("one"), QStringLiteral("two")}, QSize(620, 320),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      Page page(workspace);
                      const QDateTime now = workspace.data().clock().now();
                      // now is captured by value, so the card sees the same moment however long it
                      // stays on screen.
                      auto* card = new CalendarIntroCard(nullptr, [now] { return now; });
                      CalendarIntro intro;
                      intro.connect = true;
                      // connect is done in both states, so this flag alone makes the difference
                      // between one step done and two.
                      intro.share = state == QStringLiteral("two");
                      intro.names = {QStringLiteral("Aruzhan"), QStringLiteral("Daniyar")};
                      card->setReopened(true);
                      card->setIntro(intro);
                      page.add(card);
                      // The card was added without stretch, so this filler takes the spare height
                      // and keeps the card at the top. The margins that follow replace Page's
                      // zeros.
                      static_cast<QVBoxLayout*>(page.widget->layout())->addStretch(1);
                      static_cast<QVBoxLayout*>(page.widget->layout())->setContentsMargins(int(Theme::Space::l), int(Theme::Space::s), int(Theme::Space::l), int(Theme::Space::s));
                      return page.widget;
                  }});
    Gallery::add({QStringLiteral("calendar-poll"), {QStringLiteral("open"), QStringLiteral("missing")},
                  QSize(620, 760), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      Page page(workspace);
                      // The open state also answers the circle list, since the poll gives its
                      // circle and voters as ids, and family() has the same c1, u1 and u2 with
                      // names. The other state answers the poll with a 404.
                      if (state == QStringLiteral("open")) {
                          const QJsonObject poll = pollAnswer(page.me, workspace.data().clock().now());
                          workspace.service().answer("GET /api/v1/polls/p1", 200, QJsonDocument(poll).toJson());
                          workspace.service().answerItems("GET /api/v1/circles",
                                                          {family(page.me, true).toJson()});
                      } else {
                          workspace.service().answer("GET /api/v1/polls/p1", 404, R"({"error":{}})");
                      }
                      page.add(new DatePollView(new DatePollModel(*page.session, &workspace.data(), "p1"), {}), 1);
                      return page.widget;
                  }});
    Gallery::add({QStringLiteral("calendar-create-poll"), {QStringLiteral("form")}, QSize(620, 600),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      Page page(workspace);
                      // Tomorrow at 18:00. If today is Monday, the form gets Tuesday and Wednesday
                      // from 18:00 to 20:00 and Friday from 18:00 to 19:00, so it shows both a
                      // skipped day and a shorter option.
                      const QDateTime start(workspace.data().clock().now().date().addDays(1), QTime(18, 0));
                      auto* model = new CreatePollModel(*page.session, workspace.data().clock(),
                                                        family(page.me, true),
                                                        {{start, start.addSecs(7200)},
                                                         {start.addDays(1), start.addDays(1).addSecs(7200)},
                                                         {start.addDays(3), start.addDays(3).addSecs(3600)}},
                                                        {});
                      model->setTitle(QStringLiteral("Dinner at grandma’s"));
                      page.add(new CreatePollSheet(model), 1);
                      return page.widget;
                  }});
    Gallery::add({QStringLiteral("calendar-companions"), {QStringLiteral("loaded")}, QSize(720, 420),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      Page page(workspace);
                      const QDateTime now = workspace.data().clock().now();
                      workspace.service().answer("GET /api/v1/circles/c1/busy", 200, busyAnswer(now));
                      Components::Schemas::DatePoll open;
                      open.id = "p1";
                      open.title = "Dinner at grandma’s";
                      open.participants = {page.me};
                      auto* strip = new DatePollsStrip({});
                      strip->set({open}, page.me);
                      page.add(strip);
                      const QList<BusyPerson> people = {{"u1", "Аружан", BusyPerson::hueFor("u1"), {}},
                                                        {"u2", "Daniyar", BusyPerson::hueFor("u2"), {}}};
                      auto* everyone = new PeopleBusyBar;
                      everyone->set(people, false, true, {"u2"});
                      page.add(everyone);
                      auto* bar = new CircleBusyBar(*page.session, UserDefaults::standard(), {});
                      // Here the viewer does not share, while the free line below gets the same
                      // circle with the viewer sharing, so one page holds both cases.
                      bar->set(family(page.me, false), people, false, true);
                      page.add(bar);
                      page.add(new FreeLineView(*page.session, workspace.data().clock(), family(page.me, true), "u1",
                                                60, std::nullopt, {}));
                      static_cast<QVBoxLayout*>(page.widget->layout())->addStretch(1);
                      return page.widget;
                  }});
    // The calendar screen with its companions: the polls strip, and the busy
    // bar of everyone or of the filtered circle over the week's grid.
    Gallery::add({QStringLiteral("calendar-week-busy"), {QStringLiteral("everyone"), QStringLiteral("circle")},
                  QSize(1000, 820), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      Page page(workspace);
                      const QDateTime now = workspace.data().clock().now();
                      GalleryService& service = workspace.service();
                      service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
                      service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
                      service.answerItems("GET /api/v1/circles", {family(page.me, true).toJson()});
                      service.answerItems("GET /api/v1/polls", {pollAnswer(page.me, now)});
                      service.answer("GET /api/v1/circles/c1/busy", 200, busyAnswer(now));
                      // The reply for everyone is the circle's reply reshaped, so both states draw
                      // on the same spans. Each person gains a list of circles, and the single
                      // sharing flag gives way to the circle lists sharingIn and sharable.
                      QJsonObject people = QJsonDocument::fromJson(busyAnswer(now)).object();
                      QJsonArray everyone;
                      for (const QJsonValue& person : people.value("people").toArray()) {
                          // toObject() returns a copy, so the changed person is collected in a new
                          // array that later replaces the old one under the same key.
                          QJsonObject withCircles = person.toObject();
                          withCircles.insert("circles", QJsonArray{"c1"});
                          everyone.append(withCircles);
                      }
                      people.insert("people", everyone);
                      people.remove("sharing");
                      people.insert("sharingIn", QJsonArray{"c1"});
                      people.insert("sharable", QJsonArray{"c1"});
                      service.answer("GET /api/v1/me/people-busy", 200, QJsonDocument(people).toJson());
                      // View, layout and filter are stored before the view is built, so it can
                      // start from them. Both states write all three, so a value saved earlier
                      // cannot decide what is shown.
                      UserDefaults::standard().setValue(QStringLiteral("calendar.view"), QStringLiteral("week"));
                      UserDefaults::standard().setValue(QStringLiteral("calendar.layout"), QStringLiteral("timeline"));
                      workspace.data().store().setMeta(QStringLiteral("calendar.filter"),
                                                       state == QStringLiteral("circle")
                                                           ? CalendarFilter::circle("c1").stored()
                                                           : CalendarFilter::all().stored());
                      // The store gets the database by reference, so the database must not go away
                      // while the store is in use. Both are handed the page's widget rather than
                      // kept in local objects, which would end with the builder.
                      auto* database = new InMemoryCalendarDatabase(page.widget);
                      auto* store = new DeviceCalendarsStore(*database, UserDefaults::standard(), page.widget);
                      auto* calendar = new CalendarView(workspace.data(), page.session->user(), nullptr, [](const Route&) {});
                      calendar->setDeviceStore(store);
                      calendar->setSession(page.session);
                      page.add(calendar, 1);
                      return page.widget;
                  }});
    Gallery::add({QStringLiteral("device-calendars"), {QStringLiteral("granted"), QStringLiteral("denied")},
                  QSize(520, 420), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      // This screen uses neither session nor service, so it makes its own root
                      // widget instead of a Page.
                      auto* widget = new QWidget;
                      auto* database = new InMemoryCalendarDatabase(widget);
                      // Authorization is all that differs between the two states. The calendars
                      // are set in both, so whatever depends on access has to go by this value and
                      // not by an empty list.
                      database->setAuthorization(state == QStringLiteral("granted") ? CalendarDatabase::fullAccess
                                                                                   : CalendarDatabase::denied);
                      // b and c belong to the same account, and c has an empty title and no
                      // colour, so the section has to cope with both gaps.
                      database->setCalendars({{"a", "Personal", "On this computer", QColor("#3b82f6")},
                                              {"b", "Work", "anna@example.com", QColor("#ef4444")},
                                              {"c", "", "anna@example.com", std::nullopt}});
                      auto* store = new DeviceCalendarsStore(*database, UserDefaults::standard(), widget);
                      auto* layout = new QVBoxLayout(widget);
                      const int margin = int(Theme::Space::l);
                      layout->setContentsMargins(margin, margin, margin, margin);
                      layout->addWidget(new DeviceCalendarsSection(*store, "gallery", [] {}));
                      layout->addStretch(1);
                      return widget;
                  }});
    return true;
}();

}  // namespace calendar_companion_screens
