/*
 * Opens routes in a RouteDestination built over a test account and checks what the page ends up
 * showing: a real screen, the missing message, or an error with a retry. The open helper swaps the
 * page and drains the event loop, after which tests look up child widgets by type or object name
 * and read the request and sync counters of the fake service and engine. Answers and stored rows
 * must be in place before the open or click that needs them. The screen reporter and the
 * RouteScreens builders are shared by the whole process, so whoever sets one clears it again.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/AppRoutes.h"
#include "DozudOru/calendar/polls/DatePollRoute.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "ZazorKit/session/Session.h"
#include "testing/InMemorySecretStore.h"
#include "testing/WaitFor.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/root/routes/ItemRoute.h"
#include "DozudOru/spaces/SmartListView.h"
#include "DozudOru/spaces/SpaceItemsModel.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "DozudOru/root/routes/RouteMessage.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/root/routes/SpaceRoute.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "DozudOru/root/sync/SyncStatusPill.h"
#include "DozudOru/talk/TalkListView.h"
#include "DozudOru/talk/conversation/TalkThreadRoute.h"

#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace route_destination_test {

using namespace app_data_fixture;

// Compared with the label's whole text, so a change of wording, or even of the dash, has to be
// made here too.
const QString missingText = QStringLiteral("This is no longer here — it may have been deleted or access was removed");

// The page is built over *data, so data is declared before view: members are destroyed in reverse
// order and the page goes first.
class RouteDestinationTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<RouteDestination> view;
    // Templates in the order they were reported. The list spans the whole test and is not emptied
    // by a second open.
    QStringList reported;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // Set before a page exists, so that the first screen view is caught too.
        TrackScreen::setReporter([this](const QString& routeTemplate) { reported.append(routeTemplate); });
        data = account();
    }
    void TearDown() override
    {
        // The reporter captures this fixture and must not outlive it: a later screen view would
        // append to the list of a destroyed test.
        TrackScreen::setReporter({});
        view.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    // The new page is constructed before the old one is deleted, so both exist for a moment.
    // Pointers found in the earlier page dangle once this returns. The page gets no session; tests
    // that need one construct RouteDestination themselves.
    RouteDestination& open(const Route& route)
    {
        view = std::make_unique<RouteDestination>(route, *data);
        view->resize(800, 600);
        view->show();
        // Runs the work queued by showing the page, which lets tests assert right after opening.
        QCoreApplication::processEvents();
        return *view;
    }
    static Space island(const QString& id)
    {
        Space s;
        s.id = id;
        s.owner = SpaceOwner{QStringLiteral("user"), QStringLiteral("acc1")};
        s.kind = QStringLiteral("home");
        s.name = QStringLiteral("Island ") + id;
        return s;
    }
    // Builds the body of a spaces answer from the same island the store is given, so a fetched
    // space equals a stored one. For the single id "s5" the items array holds one space named
    // "Island s5"; no ids give an empty array.
    static QByteArray spacesJson(const QStringList& ids)
    {
        QJsonArray items;
        for (const QString& id : ids)
            items.append(island(id).toJson());
        return QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson();
    }
    // Without a message label this yields an empty string, so a comparison with missingText fails
    // as an expectation instead of crashing on null.
    QString message() const
    {
        auto* text = view->findChild<QLabel*>(QStringLiteral("route.messageText"));
        return text ? text->text() : QString();
    }
    // Counts over the whole test, failed requests included, not since the last open.
    int spaceFetches() const { return service.count(QStringLiteral("GET /api/v1/spaces")); }
    // Writes straight to the local store without a request or a sync. The space "s1" it names is
    // not stored along with it.
    void storeItem(const QString& id)
    {
        Item item;
        item.id = id;
        item.spaceId = QStringLiteral("s1");
        item.title = QStringLiteral("Stored");
        item.createdBy = QStringLiteral("acc1");
        item.createdAt = item.updatedAt = clock.now();
        data->store().upsertItem(item);
    }
};

TEST_F(RouteDestinationTest, SmartListsByExactNameElseTheMissingMessage)
{
    open(Route::smart(QStringLiteral("assignedToMe")));
    EXPECT_NE(view->findChild<SmartListView*>(), nullptr);
    EXPECT_EQ(reported, QStringList{QStringLiteral("/lists/:id")});

    // "assigned" is only the beginning of a name that works, and "Important" starts with a
    // capital: neither a prefix nor another case may match.
    for (const QString& name : {QStringLiteral("assigned"), QStringLiteral("Important")}) {
        open(Route::smart(name));
        EXPECT_EQ(message(), missingText) << name.toStdString();
    }
    // The one entry is still that of the first open, since the list is never cleared.
    EXPECT_EQ(reported.size(), 1) << "a missing list reports no screen view";
    open(Route::feedback(QStringLiteral("f1")));
    EXPECT_EQ(reported.size(), 1) << "feedback reports none either";
}

TEST_F(RouteDestinationTest, EveryDestinationHasTheProfileButtonAndTheSyncHeader)
{
    // What a route should lead to: whether its sync pill says a connection is needed, and the
    // template its screen view is reported under. A null template means none is reported; Qt
    // treats null and empty strings as equal.
    struct Case {
        Route route;
        bool requiresConnection;
        QString screenTemplate;
    };
    const QList<Case> cases{
        {Route::space(QStringLiteral("s1")), false, QStringLiteral("/spaces/:id")},
        {Route::item(QStringLiteral("i1")), false, QStringLiteral("/items/:id")},
        {Route::smart(QStringLiteral("nope")), false, QString()},
        {Route::feedback(QStringLiteral("f1")), true, QString()},
        {Route::event(QStringLiteral("e1")), true, QStringLiteral("/events/:id")},
        {Route::talk(), true, QStringLiteral("/talk")},
        {Route::finance(), true, QStringLiteral("/finance")},
    };
    for (const Case& c : cases) {
        open(c.route);
        SCOPED_TRACE(toRaw(c.route.kind()).toStdString());
        auto* pill = view->findChild<SyncStatusPill*>(QStringLiteral("sync.status"));
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->requiresConnection(), c.requiresConnection);
        EXPECT_EQ(RouteDestination::screenTemplate(c.route), c.screenTemplate);
        auto* profile = view->findChild<QToolButton*>(QStringLiteral("route.profile"));
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->accessibleName(), QStringLiteral("Profile"));
    }
    // The last page opened, the finance one, is still up. The flag is lowered first, so only the
    // click can have raised it.
    data->router().setShowsSettings(false);
    QTest::mouseClick(view->findChild<QToolButton*>(QStringLiteral("route.profile")), Qt::LeftButton);
    EXPECT_TRUE(data->router().showsSettings());
}

TEST_F(RouteDestinationTest, AStoredSpaceOpensWithoutTheService)
{
    data->store().saveSpaces({island(QStringLiteral("s1"))});
    open(Route::space(QStringLiteral("s1")));
    auto* lookup = view->findChild<SpaceRoute*>();
    ASSERT_TRUE(lookup->space().has_value());
    EXPECT_NE(view->findChild<SpaceItemsView*>(), nullptr);
    EXPECT_EQ(spaceFetches(), 0);
}

TEST_F(RouteDestinationTest, AnUnreachableServiceOffersARetry)
{
    // Throws instead of answering, as when no HTTP status ever arrives. The return type is spelled
    // out because a lambda that only throws would deduce void and not fit a handler that yields a
    // Response.
    service.routes.insert(QStringLiteral("GET /api/v1/spaces"), [](const ZazorClient::Request&) -> ZazorClient::Response {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("offline"));
    });
    open(Route::space(QStringLiteral("s2")));
    auto* error = view->findChild<QLabel*>(QStringLiteral("route.error"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("Can't reach the server"));

    service.answer(QStringLiteral("GET /api/v1/spaces"), 200, spacesJson({QStringLiteral("s2")}));
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("route.retry")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // One fetch from opening the page, which failed, and one from the retry click.
    EXPECT_EQ(spaceFetches(), 2);
    EXPECT_TRUE(view->findChild<SpaceRoute*>()->space().has_value());
}

TEST_F(RouteDestinationTest, RefusalsShowTheServicesMessage)
{
    // Here the server did answer, so its own error.message is shown word for word, not the general
    // text for an unreachable one.
    service.answer(QStringLiteral("GET /api/v1/spaces"), 403, R"({"error":{"code":"forbidden","message":"No access here"}})");
    open(Route::space(QStringLiteral("s3")));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("route.error"))->text(), QStringLiteral("No access here"));
}

TEST_F(RouteDestinationTest, ASpaceNobodyKnowsEndsMissingAfterOneFetch)
{
    // "ghost" is in neither list: the store starts with "old" and the service knows only "s5".
    data->store().saveSpaces({island(QStringLiteral("old"))});
    service.answer(QStringLiteral("GET /api/v1/spaces"), 200, spacesJson({QStringLiteral("s5")}));
    open(Route::space(QStringLiteral("ghost")));
    EXPECT_EQ(message(), missingText);
    EXPECT_EQ(spaceFetches(), 1);
    // The fetched list replaces the stored one even when the wanted space is not in it: "old" is
    // dropped and "s5" alone remains.
    ASSERT_EQ(data->store().spaces().size(), 1);
    EXPECT_EQ(data->store().spaces().first().id, QStringLiteral("s5"));
}

TEST_F(RouteDestinationTest, ChangedCirclesLookTheSpaceUpAgainBehindTheShownOne)
{
    data->store().saveSpaces({island(QStringLiteral("s1"))});
    open(Route::space(QStringLiteral("s1")));
    auto* shown = view->findChild<SpaceItemsView*>();
    ASSERT_NE(shown, nullptr);
    // The key identifies a lookup. Raising the circles revision has to change it, while the widget
    // already on the page stays the same object.
    const QString before = view->findChild<SpaceRoute*>()->lookupKey();
    data->raise(AppData::Revision::circles);
    QCoreApplication::processEvents();
    EXPECT_NE(view->findChild<SpaceRoute*>()->lookupKey(), before);
    EXPECT_EQ(view->findChild<SpaceItemsView*>(), shown) << "the same space keeps its screen";
}

// An island archived from its own rename sheet, its open task moved, closes
// its page: also when the archive's new lookup answers first and turns the
// page into the missing message while the closing sync still runs.
TEST_F(RouteDestinationTest, AnIslandArchivedFromItsRenameSheetClosesItsPage)
{
    data->store().saveSpaces({island(QStringLiteral("s1")), island(QStringLiteral("s2"))});
    // Links the two handlers below: once the archive request has been answered, the spaces list no
    // longer contains "s1".
    bool gone = false;
    service.routes.insert(QStringLiteral("GET /api/v1/spaces"), [&](const ZazorClient::Request&) {
        return ZazorClient::Response{200, spacesJson(gone ? QStringList{"s2"} : QStringList{"s1", "s2"})};
    });
    // The open task in "s1" that has to move, which is why the sheet offers a destination.
    service.routes.insert(QStringLiteral("GET /api/v1/items"), [](const ZazorClient::Request&) {
        const QJsonObject task{{"id", "i1"}, {"spaceId", "s1"}, {"type", "task"}, {"title", "t"}, {"status", "open"},
                               {"createdBy", "acc1"}, {"createdAt", "2026-01-01T00:00:00Z"},
                               {"updatedAt", "2026-01-01T00:00:00Z"}, {"version", 1}};
        return ZazorClient::Response{200, QJsonDocument(QJsonObject{{"items", QJsonArray{task}}}).toJson()};
    });
    service.routes.insert(QStringLiteral("POST /api/v1/spaces/s1/archive"), [&](const ZazorClient::Request&) {
        gone = true;
        return ZazorClient::Response{200, QJsonDocument(island(QStringLiteral("s1")).toJson().toObject()).toJson()};
    });
    open(Route::space(QStringLiteral("s1")));
    int backs = 0;
    view->setBack([&] { ++backs; });
    auto* screen = view->findChild<SpaceItemsView*>();
    ASSERT_NE(screen, nullptr);
    screen->model().setEditing(true);
    QCoreApplication::processEvents();
    auto* archive = view->findChild<QPushButton*>(QStringLiteral("renameSpace.archive"));
    ASSERT_NE(archive, nullptr);
    archive->click();
    QPushButton* confirm = nullptr;
    QComboBox* destination = nullptr;
    // The picker fills only after its data has loaded, so this polls. Both pointers are looked up
    // afresh each round, as the sheet may rebuild its widgets meanwhile; findData gives -1 until
    // "s2" is listed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        confirm = view->findChild<QPushButton*>(QStringLiteral("spaces.archive.confirm"));
        destination = view->findChild<QComboBox*>(QStringLiteral("spaces.archive.destination"));
        return destination && destination->findData(QStringLiteral("s2")) >= 0;
    }, eventWaitMs));
    // Qt sends activated only for a user's choice, not when code sets the index, so the signal is
    // emitted by hand.
    Q_EMIT destination->activated(destination->findData(QStringLiteral("s2")));
    ASSERT_TRUE(confirm->isEnabled());

    // An unresolved gate holds the closing sync open. That forces the order under test: the new
    // lookup finishes first and the missing message appears while the archive is still running.
    engine->gate = SharedOutcome<bool>();
    confirm->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() == missingText; }, eventWaitMs));
    EXPECT_EQ(backs, 0) << "the page waits for the archive to finish";
    engine->gate->resolve(true);
    engine->gate.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return backs == 1; }, eventWaitMs));
    // One more drain gives a second call to back the chance to show; the page must close exactly
    // once.
    QCoreApplication::processEvents();
    EXPECT_EQ(backs, 1);
}

TEST_F(RouteDestinationTest, AnItemOnlyTheServiceKnowsOpensAfterOneSync)
{
    // Nothing puts "gone" in the store, so the lookup syncs once and then gives up. Not finding an
    // item is no failure, hence the missing message and no error label.
    open(Route::item(QStringLiteral("gone")));
    auto* lookup = view->findChild<ItemRoute*>();
    EXPECT_TRUE(lookup->searched());
    EXPECT_EQ(engine->syncs, 1);
    EXPECT_EQ(message(), missingText);
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("route.error")), nullptr);

    storeItem(QStringLiteral("here"));
    // This deletes the first page, so lookup must not be used from here on.
    open(Route::item(QStringLiteral("here")));
    EXPECT_TRUE(view->findChild<ItemRoute*>()->item().has_value());
    EXPECT_EQ(engine->syncs, 1) << "a stored item needs no sync";
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("screen.ItemDetailView")), nullptr);
}

// Hidden while its sync runs, the page drops that lookup and looks again
// when it shows again: it never stays on its spinner.
TEST_F(RouteDestinationTest, AnItemPageHiddenDuringItsSyncLooksAgainWhenShown)
{
    engine->gate = SharedOutcome<bool>();
    open(Route::item(QStringLiteral("later")));
    EXPECT_EQ(engine->syncs, 1);
    view->hide();
    // The sync ends while the page is hidden, and the item is stored only afterwards. The first
    // lookup therefore cannot have found it; only a second look on showing can.
    engine->gate->resolve(true);
    QCoreApplication::processEvents();
    engine->gate.reset();
    storeItem(QStringLiteral("later"));
    view->show();
    QCoreApplication::processEvents();
    auto* lookup = view->findChild<ItemRoute*>();
    ASSERT_TRUE(lookup->item().has_value());
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("screen.ItemDetailView")), nullptr);
    EXPECT_EQ(engine->syncs, 1) << "found in the store on the second look";
}

TEST_F(RouteDestinationTest, ScreensAreGivenTheirRoutesArguments)
{
    std::optional<Route> given;
    RouteScreens::setBuilder(Route::Kind::event, [&given](const Route& route, const RouteScreens::Context&) {
        given = route;
        return new QWidget;
    });
    open(Route::event(QStringLiteral("e1")));
    // Removed as soon as the page is built: the builder refers to a local variable and would
    // otherwise serve later tests as well.
    RouteScreens::setBuilder(Route::Kind::event, {});
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given->id(), QStringLiteral("e1"));
    EXPECT_FALSE(given->on().has_value());
    open(Route::feedback(QStringLiteral("f1")));
    // No builder is set for feedback, so a plain widget named after the screen takes its place.
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("screen.FeedbackDetailView")), nullptr);
}

TEST_F(RouteDestinationTest, TheChatsRouteShowsTheChatList)
{
    TalkThreadRoute::install();
    open(Route::talk());
    // Clears both kinds, the chat list and a single thread, before the checks.
    RouteScreens::setBuilder(Route::Kind::talk, {});
    RouteScreens::setBuilder(Route::Kind::talkThread, {});
    EXPECT_NE(view->findChild<TalkListView*>(), nullptr);
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("screen.TalkListView")), nullptr) << "no blank page";
}

// A poll opened from a link ("/polls/<id>"): once fixed, "Open event" opens
// its event, with or without the window's session.
TEST_F(RouteDestinationTest, AFixedPollFromALinkOpensItsEvent)
{
    DatePollRoute::install();
    // A guard rather than a last line, because a failing ASSERT returns early and would leave the
    // builder installed.
    const auto uninstall = qScopeGuard([] { RouteScreens::setBuilder(Route::Kind::poll, {}); });
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    // The poll is fixed on "o1" and carries the item id "ev1", which is where the button has to
    // lead.
    service.answer("GET /api/v1/polls/p1", 200, R"({"id":"p1","circleId":"c1","spaceId":"s1","title":"Dinner",
        "createdBy":"acc1","options":[{"id":"o1","start":"2026-01-15T10:00:00Z","end":"2026-01-15T11:00:00Z"}],
        "participants":["acc1"],"answers":[],"status":"fixed","fixedOptionId":"o1","itemId":"ev1",
        "createdAt":"2026-01-15T09:00:00Z"})");
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()),
                    defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
    // The cast gives both entries one type, without which the braced list could not be deduced.
    for (Session* given : {static_cast<Session*>(nullptr), &session}) {
        // Empties the path, so the second round cannot pass on what the first one pushed.
        data->router().setPath(data->router().tab(), {});
        view = std::make_unique<RouteDestination>(Route::poll(QStringLiteral("p1")), *data, given);
        view->show();
        // The button appears only once the poll has loaded. Up to 20 rounds of events are run,
        // then null is returned for the ASSERT to report. The cast is needed because a lambda's
        // return types must agree.
        auto* open = [this] {
            for (int i = 0; i < 20; ++i) {
                QCoreApplication::processEvents();
                if (auto* button = view->findChild<QPushButton*>(QStringLiteral("calendar.poll.openEvent")))
                    return button;
            }
            return static_cast<QPushButton*>(nullptr);
        }();
        ASSERT_NE(open, nullptr) << (given ? "with a session" : "without one");
        open->click();
        EXPECT_EQ(data->router().currentPath(), QList<Route>{Route::item(QStringLiteral("ev1"))});
    }
}

// The screens a finished program installs: every route kind reaches its
// real page through each way a screen opens a route, with the window's
// session (the main window, a detail window) or without one (a sheet).
TEST_F(RouteDestinationTest, EveryRouteKindReachesItsPageEveryWayItOpens)
{
    AppRoutes::install();
    const auto uninstall = qScopeGuard([] {
        // Relies on finance being the last kind and on the values running from 0 without gaps. The
        // item builder is held separately and needs its own reset.
        for (int kind = 0; kind <= int(Route::Kind::finance); ++kind)
            RouteScreens::setBuilder(Route::Kind(kind), {});
        RouteScreens::setItemBuilder({});
    });
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()),
                    defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
    storeItem(QStringLiteral("i1"));
    data->store().saveSpaces({island(QStringLiteral("s1"))});
    const QList<Route> routes{Route::space(QStringLiteral("s1")),     Route::item(QStringLiteral("i1")),
                              Route::smart(QStringLiteral("all")),    Route::feedback(QStringLiteral("f1")),
                              Route::event(QStringLiteral("e1")),     Route::bookings(),
                              Route::poll(QStringLiteral("p1")),      Route::habits(),
                              Route::goals(),                         Route::goal(QStringLiteral("g1")),
                              Route::talk(),                          Route::talkThread(QStringLiteral("t1")),
                              Route::finance()};
    QSet<int> kinds;
    for (const Route& route : routes)
        kinds.insert(int(route.kind()));
    // The list holds thirteen routes of different kinds, so this passes only while finance has the
    // value 12. A kind added before finance fails here until a route for it joins the list.
    EXPECT_EQ(kinds.size(), int(Route::Kind::finance) + 1) << "every kind of route is opened";
    // An empty stand-in: marked as one, or a bare widget named after the
    // screen that belongs in its place.
    const auto pending = [](QWidget* page) {
        QList<QWidget*> all = page->findChildren<QWidget*>();
        all.append(page);
        return std::any_of(all.begin(), all.end(), [](QWidget* w) {
            // Comparing meta objects matches a plain QWidget only, so a real screen class may
            // carry a "screen." name and still count as real.
            return RouteScreens::isPending(w)
                || (w->metaObject() == &QWidget::staticMetaObject && w->objectName().startsWith(QStringLiteral("screen.")));
        });
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(toRaw(route.kind()).toStdString());
        {
            RouteDestination withSession(route, *data, &session);
            withSession.show();
            QCoreApplication::processEvents();
            EXPECT_FALSE(pending(&withSession)) << "a window's stack";
        }
        {
            RouteDestination alone(route, *data);
            alone.show();
            QCoreApplication::processEvents();
            EXPECT_FALSE(pending(&alone)) << "a stack without a session";
        }
        // Built without a RouteDestination around it and without a session; the pointer takes
        // ownership of the widget.
        std::unique_ptr<QWidget> sheet(RouteScreens::build(route, {*data, nullptr}));
        sheet->show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(pending(sheet.get())) << "a sheet";
        // A page showing the missing message would also count as not pending, so for the stored
        // item the card itself is looked for.
        if (route.kind() == Route::Kind::item) {
            EXPECT_NE(sheet->findChild<ItemDetailView*>(), nullptr) << "the item's card, looked up";
        }
    }
}

}  // namespace route_destination_test
