/*
 * Checks how feed addresses are turned into calendar service links, and how the settings screen
 * issues feeds, subscribes to outside calendars and shows their state. Screen tests script the
 * service's answers first, then build the view, run a task or click, and read the labels, the sent
 * requests and the addresses caught by the desktop spy. A held answer keeps a request pending, so
 * a test can look at the screen before the reply arrives. The view is built on the account data
 * and has to go before it.
 */
#include "DozudOru/calendar/CalendarFeedLinks.h"
#include "DozudOru/calendar/CalendarSettingsView.h"

#include "AppDataFixture.h"
#include "BrowserSpy.h"
#include "MainTabTestSupport.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/SheetHost.h"
#include "platform/async/SharedOutcome.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using app_data_fixture::AppDataTest;
using Components::Schemas::CalendarFeedTarget;

namespace calendar_settings_test {

// Collects the addresses the settings hand to the desktop, feeds included.
struct DesktopSpy : BrowserSpy {
    // Qt calls the handler by its slot name, so "open" must stay an invokable slot of the spy
    // under that name.
    DesktopSpy() { QDesktopServices::setUrlHandler(QStringLiteral("webcal"), this, "open"); }
    // Qt keeps a pointer to the handler object; left registered, the next webcal address would be
    // sent to a destroyed spy.
    ~DesktopSpy() override { QDesktopServices::unsetUrlHandler(QStringLiteral("webcal")); }
};

class CalendarSettingsTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<CalendarSettingsView> view;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // Both lists are answered as empty before any view exists, because showing the screen
        // loads them. A test that needs other contents replaces an answer before it calls shown().
        service.answer("GET /api/v1/me/calendar/feeds", 200, R"({"items":[]})");
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        data = account();
    }
    void TearDown() override
    {
        // The view refers to *data, so it is destroyed first, and both go before the fixture
        // underneath them.
        view.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    // Builds a fresh view without spaces, circles or a session and waits until its first load has
    // ended. Answers registered after this call reach only later requests.
    CalendarSettingsView& shown()
    {
        view = std::make_unique<CalendarSettingsView>(*data, QList<Space>(), QList<FamilyCircle>());
        view->show();
        settle();
        return *view;
    }
    // Gives null when no child has that name and type, so a wrong name shows up as a null pointer
    // and not as a failed comparison.
    template <class T> T* find(const QString& name) { return view->findChild<T*>(name); }
};

TEST(CalendarFeedLinks, DestinationsOfAFeedAddress)
{
    // The hosts are passed in, so the expected links do not depend on real service addresses.
    const CalendarFeedLinks::Hosts hosts{"cal.example.test", "mail.example.test"};
    const auto map = CalendarFeedLinks::destinations("https://feeds.example.test/f1.ics?t=a&b", hosts);
    // For apple only the scheme changes; the path and the query stay as they are.
    EXPECT_EQ(map.value(CalendarFeedTarget::apple).toString(), "webcal://feeds.example.test/f1.ics?t=a&b");
    const QUrl google = map.value(CalendarFeedTarget::google);
    EXPECT_EQ(google.host(), "cal.example.test");
    EXPECT_EQ(google.path(), "/calendar/render");
    // The whole webcal address travels as the one value cid. Its "&" has to become %26, or the
    // part after it would be read as a second parameter of the google link.
    EXPECT_EQ(google.query(QUrl::FullyEncoded), "cid=webcal%3A%2F%2Ffeeds.example.test%2Ff1.ics%3Ft%3Da%26b");
    const QUrl outlook = map.value(CalendarFeedTarget::outlook);
    EXPECT_EQ(outlook.path(), "/calendar/0/addfromweb");
    // Outlook is given the https address, not the webcal one, and a display name beside it.
    EXPECT_EQ(QUrlQuery(outlook).queryItemValue("url", QUrl::FullyDecoded), "https://feeds.example.test/f1.ics?t=a&b");
    EXPECT_EQ(QUrlQuery(outlook).queryItemValue("name", QUrl::FullyDecoded), "Номек");
    // The link target has no destination to open; the screen shows its address for copying
    // instead.
    EXPECT_FALSE(map.contains(CalendarFeedTarget::link));
    // An address that does not parse gives no apple address.
    EXPECT_FALSE(CalendarFeedLinks::destinations("https://x.test/a b", hosts).contains(CalendarFeedTarget::apple));

    // An address that is webcal already passes through unchanged, and so does one with "HTTPS" in
    // capitals: the scheme to replace is matched by case.
    EXPECT_EQ(CalendarFeedLinks::webcal("webcal://x.test/a.ics"), "webcal://x.test/a.ics");
    EXPECT_EQ(CalendarFeedLinks::webcal("HTTPS://x.test/a.ics"), "HTTPS://x.test/a.ics");
    // The unreserved marks - _ . ~ stay, while the slash and the space are encoded. The Cyrillic
    // letter becomes its two UTF-8 bytes, D0 and B6.
    EXPECT_EQ(CalendarFeedLinks::percentEncoded("a-_.~/ ж"), "a-_.~%2F%20%D0%B6");
}

TEST(CalendarFeedLinks, OnlyFeedSchemesOpen)
{
    EXPECT_TRUE(CalendarFeedLinks::mayOpen(QUrl("webcal://x.test/a.ics")));
    EXPECT_TRUE(CalendarFeedLinks::mayOpen(QUrl("https://x.test/a")));
    // The scheme alone is not enough: "webcal:" has an accepted one but no host, and is refused
    // like the foreign schemes.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x.test/a", "webcal:"})
        EXPECT_FALSE(CalendarFeedLinks::mayOpen(QUrl(refused))) << refused;
}

TEST_F(CalendarSettingsTest, ServiceCodesChooseTheErrorText)
{
    // The service's code chooses the text. The message "x" never reaches the user, and an unknown
    // code gets the general text.
    EXPECT_EQ(CalendarFeedLinks::errorText("external", ZazorClient::APIError(422, "calendar_not_ics", "x")),
              "The link is not a calendar");
    EXPECT_EQ(CalendarFeedLinks::errorText("feed", ZazorClient::APIError(409, "calendar_feeds_limit_reached", "x")),
              "No more subscriptions — disconnect one first");
    EXPECT_EQ(CalendarFeedLinks::errorText("feed", ZazorClient::APIError(400, "unheard_of", "x")), "Couldn't connect");
    // An exception that is no service error carries no code and ends at the same general text.
    EXPECT_EQ(CalendarFeedLinks::errorText("external", std::runtime_error("down")), "Couldn't connect");
}

TEST_F(CalendarSettingsTest, IssuingAFeedOpensItsServiceOrShowsTheLinkToCopy)
{
    DesktopSpy desktop;
    // This answer stays registered, so the link issued further down receives the same address.
    service.answer("POST /api/v1/me/calendar/feeds", 200,
                   R"({"url":"https://feeds.example.test/f1.ics","feed":{"id":"f1","target":"apple","scope":"mine",
                   "createdAt":"2026-01-15T09:00:00Z"}})");
    CalendarSettingsView& settings = shown();
    // The scope "mine" names no space or circle, hence the empty id here and the absent scopeId in
    // the body below.
    settings.setScope({CalendarSettingsView::FeedScope::Kind::mine, {}});
    runTask(settings.issueFeed(CalendarFeedTarget::apple));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toString(), "webcal://feeds.example.test/f1.ics");
    // Two more requests follow the POST before the task ends, so it stands third from the end.
    // Another request added after issuing would shift this index.
    const QJsonObject body = QJsonDocument::fromJson(service.requests.at(service.requests.size() - 3).body.value_or(QByteArray())).object();
    EXPECT_EQ(body.value("scope").toString(), "mine");
    EXPECT_FALSE(body.contains("scopeId"));
    EXPECT_FALSE(body.value("timeZone").toString().isEmpty());
    // Once the service has been opened the screen offers to open it again, not to copy the link.
    EXPECT_FALSE(find<QPushButton>("calendar.settings.feed.copy")->isVisible());
    EXPECT_TRUE(find<QPushButton>("calendar.settings.feed.reopen")->isVisible());

    // The count stays at 1: a feed issued as a link is only shown, with its copy button.
    runTask(settings.issueFeed(CalendarFeedTarget::link));
    EXPECT_EQ(desktop.opened.size(), 1);
    QPushButton* copy = find<QPushButton>("calendar.settings.feed.copy");
    ASSERT_TRUE(copy->isVisible());
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://feeds.example.test/f1.ics");
    EXPECT_EQ(copy->text(), "Copied");

    service.answer("POST /api/v1/me/calendar/feeds", 409,
                   R"({"error":{"code":"calendar_feeds_limit_reached","message":"x"}})");
    runTask(settings.issueFeed(CalendarFeedTarget::google));
    EXPECT_EQ(find<QLabel>("calendar.settings.feed.error")->text(), "No more subscriptions — disconnect one first");
    // The link issued before stays.
    EXPECT_TRUE(find<QLabel>("calendar.settings.feed.address")->isVisible());
    // A refusal must end the busy state too, or the screen would stay locked after the error.
    EXPECT_FALSE(settings.busy());
}

// Done closes the screen while a feed is issued or a calendar added; the
// picked calendar service still opens with the new feed.
TEST_F(CalendarSettingsTest, DoneClosesTheScreenWhileItWorksAndTheFeedStillOpens)
{
    DesktopSpy desktop;
    // Holds the POST open until resolve() is called, which leaves time to press Done while the
    // request is under way.
    SharedOutcome<bool> gate;
    service.held.insert("POST /api/v1/me/calendar/feeds", gate);
    service.answer("POST /api/v1/me/calendar/feeds", 200,
                   R"({"url":"https://feeds.example.test/f1.ics","feed":{"id":"f1","target":"apple","scope":"all",
                   "createdAt":"2026-01-15T09:00:00Z"}})");
    QWidget window;
    window.resize(900, 700);
    window.show();
    SheetHost host(&window);
    // The host's lambda makes this view, so the fixture's own view member stays empty and find()
    // cannot be used; children are looked up through the dialog.
    host.present(QStringLiteral("settings"),
                 [this] { return new CalendarSettingsView(*data, QList<Space>(), QList<FamilyCircle>()); });
    settle();
    ASSERT_NE(host.dialog(), nullptr);
    host.dialog()->findChild<QPushButton*>("calendar.settings.feed.target.apple")->click();
    settle();
    // The request must be out, and only once, before Done is pressed; otherwise the close would
    // not overlap with it.
    ASSERT_EQ(service.count("POST /api/v1/me/calendar/feeds"), 1);
    host.dialog()->findChild<QPushButton*>("calendar.settings.done")->click();
    settle();
    EXPECT_FALSE(host.isPresented());
    // The reply arrives after the sheet has closed, so opening the address must not depend on the
    // screen being shown.
    gate.resolve(true);
    settle();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toString(), "webcal://feeds.example.test/f1.ics");
}

TEST_F(CalendarSettingsTest, SubscribingSendsTheTrimmedAddressAndKeepsItOnRefusal)
{
    CalendarSettingsView& settings = shown();
    auto* url = find<QLineEdit>("calendar.settings.external.url");
    auto* add = find<QPushButton>("calendar.settings.external.add");
    // A space, a tab and a no-break space together still count as empty, so the trimming has to
    // know more than the plain space.
    url->setText(" \t\u00A0");
    EXPECT_FALSE(add->isEnabled());
    url->setText("  https://ics.example.test/a.ics\t");
    EXPECT_TRUE(add->isEnabled());

    service.answer("POST /api/v1/me/calendars", 422, R"({"error":{"code":"calendar_not_ics","message":"x"}})");
    runTask(settings.addCalendar());
    EXPECT_EQ(find<QLabel>("calendar.settings.external.error")->text(), "The link is not a calendar");
    // The field keeps the text exactly as typed, outer blanks included; trimming applies to what
    // is sent.
    EXPECT_EQ(url->text(), "  https://ics.example.test/a.ics\t");

    service.answer("POST /api/v1/me/calendars", 200, R"({"id":"x1","name":"Work","hue":240,"visible":true})");
    // A successful add reads the list again, so the new list must be in place before the task
    // runs. The row and its error come from this answer, not from the POST's reply.
    service.answer("GET /api/v1/me/calendars", 200,
                   R"({"items":[{"id":"x1","name":"Work","hue":240,"visible":true,"error":"too_big"}]})");
    runTask(settings.addCalendar());
    EXPECT_EQ(QJsonDocument::fromJson(service.requests.at(service.requests.size() - 3).body.value_or(QByteArray())).object().value("url"),
              "https://ics.example.test/a.ics");
    // Only success clears the field, and the "empty" hint gives way to the new row.
    EXPECT_TRUE(url->text().isEmpty());
    EXPECT_FALSE(find<QLabel>("calendar.settings.external.empty")->isVisible());
    EXPECT_EQ(find<QLabel>("calendar.settings.external.rowError.x1")->text(), "Not updating: too big");
}

// A calendar's toggle shows what the service holds: turned, it stays at
// the stored value until the reload after the change brings the new one;
// a refused change leaves it, silently, where it was.
TEST_F(CalendarSettingsTest, ACalendarsToggleShowsTheStoredVisibilityUntilTheReloadBringsTheNew)
{
    const QByteArray hidden = R"({"items":[{"id":"x1","name":"Work","hue":240,"visible":false}]})";
    service.answer("GET /api/v1/me/calendars", 200, hidden);
    shown();
    // Looks the switch up on each use, because a reload may build the rows anew and a kept pointer
    // could then dangle.
    const auto toggle = [this] { return find<QCheckBox>("calendar.settings.external.toggle.x1"); };
    ASSERT_NE(toggle(), nullptr);
    ASSERT_FALSE(toggle()->isChecked());
    EXPECT_TRUE(toggle()->property("zazorSwitch").toBool()) << "a switch of the grouped form";
    // The name at the leading edge, the switch after it, as the form's
    // other switches stand; screen readers read the name on the switch.
    auto* name = find<QLabel>("calendar.settings.external.name.x1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Work");
    // Both edges are compared in global coordinates, as the two widgets need not share a parent.
    // If the name ends at x 100, a switch starting at 100 passes and one at 99 fails.
    EXPECT_GT(toggle()->mapToGlobal(QPoint()).x(), name->mapToGlobal(QPoint(name->width(), 0)).x() - 1);
    EXPECT_EQ(toggle()->accessibleName(), "Work");

    SharedOutcome<bool> gate;
    service.held.insert("PATCH /api/v1/me/calendars/x1", gate);
    service.answer("PATCH /api/v1/me/calendars/x1", 200, R"({"id":"x1","name":"Work","hue":240,"visible":true})");
    // The list already answers with the new value while the PATCH is held. A reload made too early
    // would therefore show up as a checked switch.
    service.answer("GET /api/v1/me/calendars", 200,
                   R"({"items":[{"id":"x1","name":"Work","hue":240,"visible":true}]})");
    toggle()->click();
    settle();
    ASSERT_EQ(service.count("PATCH /api/v1/me/calendars/x1"), 1);
    EXPECT_FALSE(toggle()->isChecked()) << "the change is not stored yet";
    // Removing the hold before resolving leaves the second PATCH further down free to get its 503
    // at once.
    service.held.remove("PATCH /api/v1/me/calendars/x1");
    gate.resolve(true);
    settle();
    EXPECT_TRUE(toggle()->isChecked());

    // A refused change triggers no reload, so this count has to be the same at the end.
    const int loads = service.count("GET /api/v1/me/calendars");
    service.answer("PATCH /api/v1/me/calendars/x1", 503, "{}");
    toggle()->click();
    settle();
    EXPECT_EQ(service.count("PATCH /api/v1/me/calendars/x1"), 2);
    EXPECT_TRUE(toggle()->isChecked());
    EXPECT_EQ(service.count("GET /api/v1/me/calendars"), loads);
    EXPECT_FALSE(find<QLabel>("calendar.settings.external.error")->isVisible());
}

// Busy sharing is a section of the grouped form like the feeds: its title,
// hint and switches on a card of their own, above the feeds' card. A long
// circle name, on a switch and among the feed's choices, keeps the form
// inside its window.
TEST_F(CalendarSettingsTest, BusySharingSitsOnItsOwnCardAboveTheFeeds)
{
    // Busy sharing needs a session, which shown() does not pass; this test therefore builds its
    // view by hand.
    main_tab_test_support::TestSession test{service.transport()};
    test.startLocal();
    FamilyCircle family;
    family.id = QStringLiteral("c1");
    family.kind = QStringLiteral("family");
    family.name = QStringLiteral("Family");
    // The first member is the session's own user, so the account itself belongs to both circles.
    family.members = {{test.session.user()->id, CircleRole::member, {}, QStringLiteral("Me"), {}, "active", true},
                      {"u2", CircleRole::member, {}, QStringLiteral("Aru"), {}, "active", true}};
    FamilyCircle longNamed = family;
    longNamed.id = QStringLiteral("c2");
    // The 25 characters repeated 12 times make a name of 300, far more than one line of a 600
    // pixel window holds.
    longNamed.name = QString(QStringLiteral("Grandparents and cousins ")).repeated(12);
    view = std::make_unique<CalendarSettingsView>(*data, QList<Space>(), QList<FamilyCircle>{family, longNamed},
                                                  CalendarSettingsView::Sections{&test.session, nullptr});
    view->resize(600, 800);
    view->show();
    settle();
    // Climbs from the widget itself through its parents to the nearest card, and gives null when
    // there is none. Two widgets share a card when the pointers are equal.
    const auto cardOf = [](QWidget* widget) -> ZazorCard* {
        for (QWidget* up = widget; up; up = up->parentWidget())
            if (auto* card = qobject_cast<ZazorCard*>(up))
                return card;
        return nullptr;
    };
    auto* toggle = find<QCheckBox>("busySharing.c1");
    auto* title = find<QLabel>("busySharing.title");
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Busy times for circles");
    ZazorCard* card = cardOf(toggle);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(cardOf(title), card);
    EXPECT_EQ(cardOf(find<QLabel>("busySharing.hint")), card);
    EXPECT_TRUE(toggle->isChecked());
    ZazorCard* feeds = find<ZazorCard>("calendar.settings.feed");
    ASSERT_NE(feeds, nullptr);
    EXPECT_NE(feeds, card);
    EXPECT_EQ(card->width(), feeds->width()) << "as wide as the form's other cards";
    // Both tops are measured in the view's coordinates, where the smaller y is the higher one.
    EXPECT_LT(card->mapTo(view.get(), QPoint()).y(), feeds->mapTo(view.get(), QPoint()).y());
    // The long name wraps: its switch stays on the card, inside the window.
    auto* second = find<QCheckBox>("busySharing.c2");
    ASSERT_NE(second, nullptr);
    // Maps the right edge of the switch into its card, and the next check does the same for the
    // card in the view; either one overflowing means the name was not wrapped.
    EXPECT_LE(second->mapTo(card, QPoint(second->width(), 0)).x(), card->width());
    EXPECT_LE(card->mapTo(view.get(), QPoint(card->width(), 0)).x(), view->width());
    // The view holds a pointer to the local session, which ends with this function, before
    // TearDown runs. It has to be destroyed here.
    view.reset();
}

// The two lists load independently: one answers, the other fails, and the feeds that did arrive
// are shown beside the failure notice.
TEST_F(CalendarSettingsTest, AFailedLoadKeepsTheListsAndSaysSo)
{
    service.answer("GET /api/v1/me/calendar/feeds", 200,
                   R"({"items":[{"id":"f1","target":"google","scope":"space","createdAt":"2026-01-01T00:00:00Z"}]})");
    service.answer("GET /api/v1/me/calendars", 503, "{}");
    CalendarSettingsView& settings = shown();
    EXPECT_TRUE(settings.failed());
    EXPECT_EQ(settings.feeds().size(), 1);
    EXPECT_TRUE(find<QLabel>("calendar.settings.failed")->isVisible());
    EXPECT_TRUE(find<QLabel>("calendar.settings.feed.disconnectHint")->isVisible());
    EXPECT_NE(view->findChild<QWidget*>("calendar.settings.feed.row.f1"), nullptr);

    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
    // A later load that succeeds takes the failure back; the state is not kept until the screen
    // closes.
    runTask(settings.load());
    EXPECT_FALSE(settings.failed());
    EXPECT_FALSE(find<QLabel>("calendar.settings.failed")->isVisible());
}

}  // namespace calendar_settings_test
