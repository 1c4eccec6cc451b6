/*
 * Drives the guest's main window through real clicks, keys and accessibility calls, then checks
 * what the router, the store and the widgets hold afterwards. The fixture starts a local session
 * under a RootView, whose AppData carries both the router and the store: a click writes the
 * router, an edit goes to the store, and the sidebar follows both. Much of that follow-up is
 * queued, so event processing or a bounded wait usually stands between an action and its check.
 * The window, the commands and the secondary windows meet in process-wide state such as
 * MacSceneState, which is why set-up, restoring and teardown order matter. The last two tests
 * stand apart from this fixture: one starts a network monitor, the other shows an account's
 * screens one by one.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/app/MacCommands.h"
#include "DozudOru/assistant/AssistantView.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/goals/GoalsView.h"
#include "DozudOru/habits/HabitsView.h"
#include "DozudOru/app/MacCalendarContent.h"
#include "DozudOru/app/MacCalendarWindow.h"
#include "DozudOru/app/MacDetailWindow.h"
#include "DozudOru/app/MacNavigation.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/MacSidebarRow.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/root/RootView.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"
#include "DozudOru/settings/SettingsView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/PreferencesFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "ZazorKit/session/Session.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"
#include "platform/network/SystemNetworkMonitor.h"
#include "testing/InMemoryNotificationCenter.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"
#include "testing/InMemorySecretStore.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include "DozudOru/spaces/SpaceItemsModel.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/SpacesSheet.h"
#include "DozudOru/spaces/SpacesListModel.h"
#include "DozudOru/spaces/SpacesView.h"
#include "DozudOru/spaces/SpacesWorldMode.h"
#include "DozudOru/talk/TalkListView.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

#include <algorithm>

namespace main_window_test {

// The main window of a guest, built as the program builds it, over
// temporary folders, an in-memory keychain and in-memory notifications.
class MainWindow : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the settings file and the data folder lie inside it,
    // and everything that may still write there goes before it.
    TempDir folder;
    // Read while the fixture is constructed, before SetUp replaces the variable, so TearDown has
    // the earlier value to put back.
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    ManualClock clock;
    InMemoryNotificationCenter notifications;
    // Session receives this as a raw pointer and UserDefaults keeps it as the standard store, so
    // it must outlive both. Declared above the preferences and the session, it is destroyed after
    // them even without an explicit reset.
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AppPreferences> preferences;
    std::unique_ptr<Session> session;
    std::unique_ptr<QMainWindow> window;
    // Owned by the window once it is the central widget. It dangles as soon as the window is
    // reset, so a test that drops the window early sets it to null as well.
    RootView* root = nullptr;

    void SetUp() override
    {
        // Set before the session and the window exist, so data paths resolved from this variable
        // during the test fall inside the temporary folder.
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
        defaults = std::make_unique<QSettings>(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        // UserDefaults and PushCenter hold process-wide pointers to this fixture's members.
        // TearDown has to clear both, or the next test would start with pointers to destroyed
        // objects.
        UserDefaults::setStandard(defaults.get());
        PushCenter::shared().setNotificationCenter(&notifications);
        L10n::configure(QStringLiteral("en"), {});

        // Fills consent, tracker and preferences, which are still null here. English is configured
        // again right after it because later checks compare literal English texts such as
        // "Islands" and "Search".
        preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
        L10n::configure(QStringLiteral("en"), {});
        auto secrets = std::make_shared<InMemorySecretStore>();
        // The session gets a factory rather than a client: it calls the lambda with its own Auth
        // whenever it needs a client. The base address is on the loopback interface, so a request
        // from a test cannot leave the machine.
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, secrets), defaults.get(),
            [](ZazorClient::Auth auth) {
                ZazorClient::Config config;
                config.baseURL = QUrl(QStringLiteral("http://127.0.0.1:1/"));
                config.platform = QStringLiteral("macos");
                config.appVersion = QStringLiteral("1.0.0");
                config.analyticsAllowed = [] { return false; };
                return ZazorClient(config, nullptr, std::move(auth));
            },
            clock);

        window = std::make_unique<QMainWindow>();
        window->setObjectName(QStringLiteral("main"));
        window->resize(1100, 760);
        // RootView takes the session and the preferences by reference, so both have to stay alive
        // until the window is gone.
        root = new RootView(*session, *preferences, window.get());
        window->setCentralWidget(root);
        window->show();
        // Started after the window is shown, so the root meets the session's start while on
        // screen. Tests read root->data() straight after SetUp without processing events, so the
        // workspace must exist by the time this call returns.
        session->startLocal();
    }

    void TearDown() override
    {
        // The window goes first because its root still refers to the session and the preferences.
        // The process-wide pointers are cleared next, while the notification centre and the
        // settings they point to still exist; those two are destroyed only with the fixture
        // itself.
        window.reset();
        session.reset();
        preferences.reset();
        PushCenter::shared().setNotificationCenter(nullptr);
        UserDefaults::setStandard(nullptr);
        // Environment variables belong to the whole process, so a value left here would reach
        // tests that run later.
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // Searches the whole tree under the window, dialogs parented to it included, and gives null
    // when nothing has the name. Hidden widgets are found too, so a non-null result does not mean
    // the widget is on screen; checks for that add isVisibleTo.
    template <class T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }

    // Beside the island the workspace starts with, a second one, "Garden".
    Space storeASecondIsland() const
    {
        // The new island starts as a copy of the first, so fields other than id and name keep
        // values the store has already accepted. The first island is saved along with it.
        // Archiving needs this second island, as a task can only move to another one.
        AppData& data = *root->data();
        Space other = data.store().spaces().first();
        other.id = QStringLiteral("second-island");
        other.name = QStringLiteral("Garden");
        data.store().saveSpaces({data.store().spaces().first(), other});
        return other;
    }
    // Whether a sheet of this name is on screen.
    bool sheetShown(const QString& name) const
    {
        // Goes through every widget of the name because a closed sheet may still exist, hidden,
        // beside a shown one; findChild would stop at whichever comes first. It uses isVisible,
        // since a sheet is a window of its own and must really be showing.
        const QList<QWidget*> sheets = window->findChildren<QWidget*>(name);
        return std::any_of(sheets.begin(), sheets.end(), [](const QWidget* sheet) { return sheet->isVisible(); });
    }

    QStringList rowNames(const QString& prefix) const
    {
        // Rows hidden themselves or through a parent are left out, and the names are sorted.
        // Callers therefore compare which rows there are, not their order: "sidebar.tab.ai" comes
        // first here wherever it stands on screen.
        QStringList names;
        for (const MacSidebarRow* row : window->findChildren<MacSidebarRow*>()) {
            if (row->objectName().startsWith(prefix) && row->isVisibleTo(window.get()))
                names.append(row->objectName());
        }
        names.sort();
        return names;
    }

    // Grabs the window to a PNG file when ZAZOR_SCREENSHOTS names a folder.
    void grab(const QString& name) const
    {
        const QString target = qEnvironmentVariable("ZAZOR_SCREENSHOTS");
        if (target.isEmpty())
            return;
        // Lets pending layout and repaint events run, so the picture shows the state the test has
        // just set.
        QCoreApplication::processEvents();
        window->grab().save(target + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// Checks the starting state the other tests here build on: a local workspace with one island,
// published to MacSceneState as the very object the root holds, and Today chosen. The messenger
// inbox row is expected not to exist at all, while the tabs are compared by the rows that would
// show.
TEST_F(MainWindow, AGuestSeesTheSidebarWithTabsListsAndTheirIsland)
{
    ASSERT_NE(root->data(), nullptr);
    AppData& data = *root->data();
    EXPECT_TRUE(data.isLocal());
    EXPECT_EQ(MacSceneState::shared().data(), &data);
    ASSERT_NE(find<MacNavigation>(QStringLiteral("mainNavigation")), nullptr);

    EXPECT_NE(find(QStringLiteral("sidebar.search")), nullptr);
    EXPECT_NE(find(QStringLiteral("sidebar.profile")), nullptr);
    EXPECT_EQ(find(QStringLiteral("sidebar.messengerInbox")), nullptr);
    // No chats and no finances in the guest workspace.
    EXPECT_EQ(rowNames(QStringLiteral("sidebar.tab.")),
              (QStringList{"sidebar.tab.ai", "sidebar.tab.calendar", "sidebar.tab.spaces", "sidebar.tab.today"}));
    EXPECT_EQ(rowNames(QStringLiteral("sidebar.list.")).size(), 6);
    const QList<Space> spaces = data.store().spaces();
    ASSERT_EQ(spaces.size(), 1);
    EXPECT_EQ(rowNames(QStringLiteral("sidebar.island.")), QStringList{"sidebar.island." + spaces.first().id});
    EXPECT_TRUE(find<MacSidebarRow>(QStringLiteral("sidebar.tab.today"))->isChecked());
    grab(QStringLiteral("guest-today"));
}

// Follows one task through the whole chain: a click writes the router, the router shows the
// island, the composer stores the task, and the stored change comes back as counts in the sidebar.
// The steps build on one another, so their order matters.
TEST_F(MainWindow, ChoosingRowsWritesTheRouterAndEditsShowTheirCounts)
{
    AppData& data = *root->data();
    const QString island = data.store().spaces().first().id;
    auto* islandRow = find<MacSidebarRow>(QStringLiteral("sidebar.island.") + island);
    QTest::mouseClick(islandRow, Qt::LeftButton);
    EXPECT_EQ(data.router().tab(), AppTab::spaces);
    EXPECT_EQ(data.router().spacesPath(), QList<Route>{Route::space(island)});
    EXPECT_TRUE(islandRow->isChecked());
    EXPECT_TRUE(find(QStringLiteral("route.back"))->isVisibleTo(window.get()));
    // The Back button is named after the place it returns to, the list of islands, not after the
    // action.
    EXPECT_EQ(find(QStringLiteral("route.back"))->accessibleName(), QStringLiteral("Islands"));
    // The island opened from the sidebar knows who is signed in.
    ASSERT_NE(window->findChild<SpaceItemsView*>(), nullptr);
    EXPECT_EQ(window->findChild<SpaceItemsView*>()->session(), session.get());

    auto* field = find<QLineEdit>(QStringLiteral("spaceItems.composer"));
    ASSERT_NE(field, nullptr);
    // Typed and confirmed with Return as a user would, so the path from field to store is covered
    // too. The events processed afterwards let the new count reach the rows.
    QTest::keyClicks(field, QStringLiteral("Water the plants"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* screen = window->findChild<SpaceItemsView*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->model().openItems().size(), 1);
    EXPECT_EQ(screen->model().openItems()[0].title, QStringLiteral("Water the plants"));
    EXPECT_EQ(islandRow->countText(), QStringLiteral("1"));
    // The typed title carries no date, so the one task counts twice in the sidebar: once for its
    // island and once for the unscheduled list.
    EXPECT_EQ(find<MacSidebarRow>(QStringLiteral("sidebar.list.unscheduled"))->countText(), QStringLiteral("1"));
    grab(QStringLiteral("guest-island"));

    // Ticking it off leaves the island's count empty.
    screen->model().toggleDone(screen->model().openItems()[0]);
    QCoreApplication::processEvents();
    // A count of zero is shown as an empty text, not as "0": one open task gave "1", and ticking
    // it off takes the text away.
    EXPECT_EQ(islandRow->countText(), QString());

    // Choosing a list replaces the whole path instead of pushing onto it: {island} becomes
    // {planned}, and the island's row is no longer chosen.
    QTest::mouseClick(find<MacSidebarRow>(QStringLiteral("sidebar.list.planned")), Qt::LeftButton);
    EXPECT_EQ(data.router().spacesPath(), QList<Route>{Route::smart(QStringLiteral("planned"))});
    EXPECT_FALSE(islandRow->isChecked());

    // The islands row from another tab goes back to the overview.
    data.router().setTab(AppTab::today);
    // The planned list is still on the islands tab's path at this point, so an empty path
    // afterwards shows that the row cleared it and did not merely switch tabs. The reset revision
    // moves to 1 with this click.
    QTest::mouseClick(find<MacSidebarRow>(QStringLiteral("sidebar.tab.spaces")), Qt::LeftButton);
    EXPECT_TRUE(data.router().spacesPath().isEmpty());
    EXPECT_EQ(data.router().worldResetRevision(), 1);
}

// A screen reader's action on a sidebar row opens it as a click does and
// leaves that row alone chosen; a plain row is pressed as clicked.
TEST_F(MainWindow, AReadersActionOnASidebarRowOpensIt)
{
    AppData& data = *root->data();
    const QString island = data.store().spaces().first().id;
    // A row to act on and the router state its opening must leave. The check is a function because
    // it has to be evaluated after the action, not when the list is built.
    struct Case {
        QString row;
        std::function<bool()> opened;
    };
    // Each row leads somewhere other than the one before it: from Today to the assistant, then the
    // planned list, the calendar and the island. No check can be met by state left from the
    // previous step.
    const QList<Case> cases{
        {QStringLiteral("sidebar.tab.ai"), [&] { return data.router().tab() == AppTab::ai; }},
        {QStringLiteral("sidebar.list.planned"),
         [&] { return data.router().spacesPath() == QList<Route>{Route::smart(QStringLiteral("planned"))}; }},
        {QStringLiteral("sidebar.tab.calendar"), [&] { return data.router().tab() == AppTab::calendar; }},
        {QStringLiteral("sidebar.island.") + island,
         [&] { return data.router().spacesPath() == QList<Route>{Route::space(island)}; }},
    };
    for (const Case& c : cases) {
        // Asked for afresh on each round, with the row looked up by name, so nothing depends on an
        // interface obtained before the sidebar changed.
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(find<MacSidebarRow>(c.row));
        ASSERT_TRUE(row && row->actionInterface()) << c.row.toStdString();
        // The rows of places are checkable and offer a toggle action, while the search row further
        // down is a plain button and offers press. Both must end up in the same code as a click.
        row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.opened()) << c.row.toStdString();
        // Gathers the checked rows without asking whether they are visible. The list must hold
        // exactly the row acted on, so a previous row left checked fails the comparison.
        QStringList chosen;
        for (const MacSidebarRow* shown : window->findChildren<MacSidebarRow*>())
            if (shown->isChecked())
                chosen.append(shown->objectName());
        EXPECT_EQ(chosen, QStringList{c.row});
        EXPECT_TRUE(row->state().checked) << c.row.toStdString();
    }
    QAccessibleInterface* search = QAccessible::queryAccessibleInterface(find<MacSidebarRow>(QStringLiteral("sidebar.search")));
    ASSERT_TRUE(search && search->actionInterface());
    search->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(data.router().showsSearch());
}

// A screen reader meets the sidebar's rows in their order on screen, also
// after the tab rows were made again in another order.
TEST_F(MainWindow, TheSidebarReadsInItsOrderOnScreen)
{
    // Another tab order makes the tab rows anew, later than the rows around them. Qt's default
    // accessibility tree follows the order of child widgets, so without extra care the new rows
    // would be read last although they stand near the top.
    preferences->setTabs({AppTab::calendar, AppTab::spaces, AppTab::today}, std::nullopt);
    QCoreApplication::processEvents();
    // The rows are children of one content widget, reached here through the search row's parent.
    // Its accessible children are what a screen reader steps through.
    QWidget* content = find(QStringLiteral("sidebar.search"))->parentWidget();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(content);
    ASSERT_NE(list, nullptr);
    QList<QWidget*> read;
    for (int i = 0; i < list->childCount(); ++i)
        if (auto* widget = qobject_cast<QWidget*>(list->child(i)->object()); widget && widget->isVisibleTo(window.get()))
            read.append(widget);
    QList<QWidget*> onScreen = read;
    // The sort is stable, so widgets at the same height keep the order they were read in. The
    // comparison then fails only if something lower is read before something higher: heights 0,
    // 40, 40, 80 pass, while 0, 80, 40 do not.
    std::stable_sort(onScreen.begin(), onScreen.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    EXPECT_EQ(read, onScreen);
    // Gives a name's position in the reading order. A name that was not read gives read.size(), so
    // a missing search or tab row fails the comparison in which it stands on the left.
    const auto at = [&read](const char* name) {
        return std::find_if(read.cbegin(), read.cend(), [name](const QWidget* w) { return w->objectName() == QLatin1String(name); })
            - read.cbegin();
    };
    EXPECT_LT(at("sidebar.search"), at("sidebar.tab.calendar"));
    EXPECT_LT(at("sidebar.tab.calendar"), at("sidebar.tab.today"));
    EXPECT_LT(at("sidebar.tab.today"), at("sidebar.profile"));
}

// The window reads the sidebar before the page beside it, as they stand
// from left to right; the divider between them still takes the pointer
// where its grip reaches over the page.
TEST_F(MainWindow, TheWindowReadsTheSidebarBeforeThePage)
{
    QCoreApplication::processEvents();
    auto* split = find(QStringLiteral("sidebar.split"));
    QAccessibleInterface* panes = QAccessible::queryAccessibleInterface(split);
    ASSERT_NE(panes, nullptr);
    QList<QWidget*> read;
    // The divider is a child of the same split, so it is passed over by its Grip role. Exactly two
    // visible panes must remain: the sidebar and the page side.
    for (int i = 0; i < panes->childCount(); ++i)
        if (auto* widget = qobject_cast<QWidget*>(panes->child(i)->object());
            widget && widget->isVisibleTo(window.get()) && panes->child(i)->role() != QAccessible::Grip)
            read.append(widget);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.first(), find(QStringLiteral("sidebar")));
    EXPECT_TRUE(read.last()->isAncestorOf(find(QStringLiteral("mainNavigation.detail"))));
    EXPECT_LT(read.first()->x(), read.last()->x());

    auto* divider = find(QStringLiteral("sidebar.divider"));
    // The last column of the divider's pixels at half its height, in the split's coordinates. The
    // point lies inside the page's geometry too, so two siblings claim it. childAt gives the
    // topmost one, which means the divider has to stay stacked above the page even though the page
    // is read after the sidebar.
    const QPoint overThePage = divider->mapTo(split, QPoint(divider->width() - 1, divider->height() / 2));
    ASSERT_TRUE(read.last()->geometry().contains(overThePage));
    EXPECT_EQ(split->childAt(overThePage), divider);
}

// Tab stops only where there is something to press, read or type: through
// the sidebar and the page on Today and in the calendar, no stop is a bare
// frame or filler, and each says what it is.
TEST_F(MainWindow, TabStopsOnlyOnControlsThatSayWhatTheyAre)
{
    AppRouter& router = root->data()->router();
    // Focus moves by Tab only within the active window; without activation focusWidget() could be
    // null and the walk below would not begin.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const AppTab tab : {AppTab(AppTab::today), AppTab(AppTab::calendar)}) {
        router.setTab(tab);
        QCoreApplication::processEvents();
        find(QStringLiteral("sidebar.search"))->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        // Follows the real focus by pressing Tab on whichever widget has it. The walk ends when it
        // comes back to a widget already met, when focus is lost, or after 200 stops, so a chain
        // that never closes cannot hang the test.
        for (QWidget* at = QApplication::focusWidget(); at && !stops.contains(at) && stops.size() < 200;
             at = QApplication::focusWidget()) {
            stops.append(at);
            QTest::keyClick(at, Qt::Key_Tab);
        }
        // Guards against a walk that ends almost at once, which would let the checks below pass on
        // next to nothing.
        ASSERT_GT(stops.size(), 5) << tab.rawValue().toStdString();
        for (QWidget* stop : stops) {
            SCOPED_TRACE(tab.rawValue().toStdString() + ": " + stop->objectName().toStdString() + " "
                         + stop->metaObject()->className());
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(stop);
            ASSERT_NE(read, nullptr);
            // Text editors are excused from both checks. In Qt a multi-line editor is itself a
            // scroll area, and a field may be described by its content rather than a name. Any
            // other scroll area that takes focus counts as a bare frame.
            const bool typed = read->role() == QAccessible::EditableText;
            EXPECT_TRUE(typed || !qobject_cast<QAbstractScrollArea*>(stop)) << "a frame to scroll";
            EXPECT_TRUE(typed || !read->text(QAccessible::Name).trimmed().isEmpty()) << "a stop without a name";
        }
    }
}

// A failed read of the counts says so and ends that stream alone: the rows
// keep the counts read last, later commits and item changes move nothing,
// the islands go on, and the next appearance starts the counts afresh.
TEST_F(MainWindow, AFailedSidebarReadKeepsTheLastValuesUntilShownAgain)
{
    // The sidebar reads its counts and its islands as two separate streams. Renaming the island
    // shows whether the islands stream is alive, and adding a task shows the same for the counts,
    // so each step below tells the two apart.
    AppData& data = *root->data();
    Space island = data.store().spaces().first();
    auto* row = find<MacSidebarRow>(QStringLiteral("sidebar.island.") + island.id);
    int added = 0;
    // The counter makes a new id for each task (task1, task2), so every call adds a task instead
    // of updating the last one. Processing events lets a live counts stream show the change before
    // the helper returns.
    const auto addTask = [&] {
        Item item;
        item.id = QStringLiteral("task%1").arg(++added);
        item.spaceId = island.id;
        item.title = item.id;
        item.createdBy = session->user()->id;
        item.createdAt = item.updatedAt = clock.now();
        item.version = 1;
        data.store().upsertItem(item);
        QCoreApplication::processEvents();
    };
    // Changes the local copy and saves it, so that copy stays in step with the store. Besides the
    // new title, the commit gives the sidebar a reason to read again.
    const auto rename = [&](const QString& name) {
        island.name = name;
        data.store().saveSpaces({island});
        QCoreApplication::processEvents();
    };
    addTask();
    ASSERT_EQ(row->countText(), QStringLiteral("1"));
    // Only the sidebar reads the lists' tallies.
    bool failCounts = true;
    // The hook sees each statement's SQL and throws for those that read the tallies, which stands
    // in for a failing disk. It holds failCounts by reference, so the failure can be switched off
    // while the hook stays in place.
    data.store().database().setStepHook([&](const QByteArray& sql) {
        if (failCounts && sql.contains("FROM item_tally"))
            throw std::runtime_error("disk gone");
    });

    // This one commit prompts both reads. The counts read throws, so the notice appears and the
    // row keeps "1"; the islands read succeeds, so the title changes.
    rename(QStringLiteral("Garden"));
    EXPECT_TRUE(data.notice().has_value());
    EXPECT_EQ(row->countText(), QStringLiteral("1")) << "the counts keep their last values";
    EXPECT_EQ(row->title(), QStringLiteral("Garden")) << "the islands go on";
    // Cleared so that a later notice could only come from a new failure. The last check of this
    // step expects none.
    data.setNotice(std::nullopt);
    failCounts = false;
    // Reading would succeed again from here, and the store now holds two tasks. The row still
    // showing "1" therefore means the stream has ended, not that another read has failed.
    addTask();
    rename(QStringLiteral("Orchard"));
    EXPECT_EQ(row->countText(), QStringLiteral("1")) << "the counts stream has ended";
    EXPECT_EQ(row->title(), QStringLiteral("Orchard"));
    EXPECT_FALSE(data.notice().has_value());

    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    data.store().database().setStepHook({});
    rename(QStringLiteral("Valley"));

    // Hiding and showing the window counts as a new appearance of the sidebar. The counts are then
    // read from the start, and the task missed earlier brings the text from "1" to "2". The row is
    // looked up again in case it was made anew.
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    row = find<MacSidebarRow>(QStringLiteral("sidebar.island.") + island.id);
    EXPECT_EQ(row->title(), QStringLiteral("Valley"));
    EXPECT_EQ(row->countText(), QStringLiteral("2"));
}

// An island archived from its own page, through its rename sheet and with
// its task moved to another island, leaves the page for the islands
// overview rather than leaving "no longer here" on screen.
TEST_F(MainWindow, AnArchivedIslandLeavesItsPage)
{
    AppData& data = *root->data();
    const Space first = data.store().spaces().first();
    const Space other = storeASecondIsland();
    QTest::mouseClick(find<MacSidebarRow>(QStringLiteral("sidebar.island.") + first.id), Qt::LeftButton);
    auto* field = find<QLineEdit>(QStringLiteral("spaceItems.composer"));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("Water the plants"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* screen = window->findChild<SpaceItemsView*>();
    ASSERT_NE(screen, nullptr);
    // Runs the menu's entry by its id without opening a popup, which would otherwise take over
    // input and need closing.
    ASSERT_TRUE(ActionMenu::trigger(find<QWidget>(QStringLiteral("spaceItems.options")), "spaceItems.rename"));
    QCoreApplication::processEvents();
    auto* archive = find<QPushButton>(QStringLiteral("renameSpace.archive"));
    ASSERT_NE(archive, nullptr);
    archive->click();
    QComboBox* destination = nullptr;
    // The choice of destinations fills in after the sheet opens. Waiting only for the box would
    // not do: its index for the other island must exist before it can be picked.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        destination = find<QComboBox>(QStringLiteral("spaces.archive.destination"));
        return destination && destination->findData(other.id) >= 0;
    }, eventWaitMs));
    // QComboBox sends activated only when a user picks an entry, not when the index is set from
    // code, so the signal is emitted directly with the destination's index.
    Q_EMIT destination->activated(destination->findData(other.id));
    auto* confirm = find<QPushButton>(QStringLiteral("spaces.archive.confirm"));
    // The island holds a task, so the destination is picked before the confirm button is expected
    // to be enabled.
    ASSERT_TRUE(confirm && confirm->isEnabled());
    confirm->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.router().spacesPath().isEmpty(); }, eventWaitMs));
    EXPECT_EQ(data.router().tab(), AppTab::spaces);
    ASSERT_EQ(data.store().spaces().size(), 1);
    EXPECT_EQ(data.store().spaces().first().id, other.id);
    EXPECT_EQ(data.store().items(LocalStore::Filter::space(other.id)).size(), 1) << "the task moved";
    // One more round of events, so that anything still queued by the archiving has run and could
    // not put the page back afterwards.
    QCoreApplication::processEvents();
    EXPECT_TRUE(data.router().spacesPath().isEmpty()) << "and nothing is left open";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheetShown(QStringLiteral("renameSpace")); }, eventWaitMs))
        << "the rename sheet closed with it";
}

// An island archived through the rename sheet that the islands overview
// opened: the archive sheet goes, and the rename sheet under it goes too.
TEST_F(MainWindow, AnIslandArchivedFromTheOverviewsRenameSheetClosesIt)
{
    AppData& data = *root->data();
    const Space other = storeASecondIsland();
    QTest::mouseClick(find<MacSidebarRow>(QStringLiteral("sidebar.tab.spaces")), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* overview = window->findChild<SpacesView*>();
    ASSERT_NE(overview, nullptr);
    auto* rows = qobject_cast<SpacesListModel*>(overview->list()->model());
    // The overview's list fills in after the tab is opened, so the new island's row has to be
    // awaited before it can be made current.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->rowOf(SpacesListModel::RowKind::island, other.id) >= 0; }, eventWaitMs));
    // Made current first so the menu entry triggered on the list concerns this island and not
    // whichever row was current before.
    overview->list()->setCurrentIndex(rows->index(rows->rowOf(SpacesListModel::RowKind::island, other.id)));
    ASSERT_TRUE(ActionMenu::trigger(overview->list(), "spaces.row.rename"));
    QCoreApplication::processEvents();
    auto* archive = find<QPushButton>(QStringLiteral("renameSpace.archive"));
    ASSERT_NE(archive, nullptr);
    archive->click();
    QPushButton* confirm = nullptr;
    // No destination is picked here, unlike in the test above: the second island was stored
    // without tasks, so there is nothing to move and the button becomes enabled by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        confirm = find<QPushButton>(QStringLiteral("spaces.archive.confirm"));
        return confirm && confirm->isEnabled();
    }, eventWaitMs));
    confirm->click();
    // The store, the archive sheet and the rename sheet are awaited one after another because they
    // need not change in the same round of events. The two sheet checks do not stop the test, so a
    // failure shows which of them stayed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.store().spaces().size() == 1; }, eventWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheetShown(QStringLiteral("spaces.archive")); }, eventWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheetShown(QStringLiteral("renameSpace")); }, eventWaitMs))
        << "the rename sheet stayed over the islands";
}

// An island's row is a place to go and nothing more: it offers no menu of
// its own (the island's actions live on the islands overview), and a right
// click on it changes nothing.
TEST_F(MainWindow, AnIslandRowOffersNoMenu)
{
    AppData& data = *root->data();
    const QString island = data.store().spaces().first().id;
    auto* islandRow = find<MacSidebarRow>(QStringLiteral("sidebar.island.") + island);
    ASSERT_NE(islandRow, nullptr);
    // With Qt::ActionsContextMenu a widget shows its own actions as a menu on a right click. The
    // policy and the empty action list are checked separately, so neither half of such a menu can
    // creep in.
    EXPECT_NE(islandRow->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(islandRow->actions().isEmpty());
    const QList<Route> before = data.router().spacesPath();
    // Sent straight to the row, with the same point given in local and in screen coordinates.
    // Events are processed afterwards so that a menu opened with a delay would be up when the
    // active popup is checked.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, islandRow->rect().center(), islandRow->mapToGlobal(islandRow->rect().center()));
    QCoreApplication::sendEvent(islandRow, &menu);
    QCoreApplication::processEvents();
    EXPECT_EQ(data.router().spacesPath(), before);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Drags the divider beside the sidebar by `by` points, as a mouse would.
void dragDivider(QWidget* divider, int by)
{
    // Both points are in the divider's own coordinates, starting from its centre; a negative
    // distance narrows the sidebar and a positive one widens it.
    const QPoint from = divider->rect().center();
    const QPoint to = from + QPoint(by, 0);
    // Qt reports the buttons still held after an event, so the press and the move pass the left
    // button and the release passes none.
    auto send = [divider](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, divider->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(divider, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    QCoreApplication::processEvents();
}

// The user widens and narrows the sidebar by its edge, between 190 and 320
// points. (The divider's grip reaches a little past the line, so a drag
// between the ends lands within a point or two of the distance moved.)
TEST_F(MainWindow, TheSidebarIsDraggedBetweenItsNarrowestAndWidest)
{
    auto* sidebar = find(QStringLiteral("sidebar"));
    auto* divider = find(QStringLiteral("sidebar.divider"));
    ASSERT_NE(divider, nullptr);
    QCoreApplication::processEvents();
    // The opening width is the starting point for the first drag below.
    EXPECT_EQ(sidebar->width(), 224);
    struct Case {
        int by;
        int width;
    };
    // Each drag starts where the last one ended. From 224, moving by -500 stops at the narrowest,
    // 190; +40 gives 230; +500 stops at the widest, 320; -50 gives 270. The step after each limit
    // also shows that the overshoot is not remembered: 40 points from the narrowest give 230 at
    // once.
    for (const Case& drag : {Case{-500, 190}, Case{40, 230}, Case{500, 320}, Case{-50, 270}}) {
        dragDivider(divider, drag.by);
        EXPECT_NEAR(sidebar->width(), drag.width, 2) << drag.by;
    }
}

// The route page on screen with the route of the given kind.
RouteDestination* shownPage(QWidget* window, Route::Kind kind)
{
    // Several route pages can exist under the window at once, for example an island's page beneath
    // an item's card, so both the kind and the visibility decide. Gives null when no such page is
    // showing.
    for (RouteDestination* page : window->findChildren<RouteDestination*>()) {
        if (page->route().kind() == kind && page->isVisibleTo(window))
            return page;
    }
    return nullptr;
}

TEST_F(MainWindow, PushedScreensGoBackByTheirButtonAndAltLeftNotEscape)
{
    AppData& data = *root->data();
    AppRouter& router = data.router();
    const QString island = data.store().spaces().first().id;
    QTest::mouseClick(find<MacSidebarRow>(QStringLiteral("sidebar.island.") + island), Qt::LeftButton);
    auto* field = find<QLineEdit>(QStringLiteral("spaceItems.composer"));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("Water the plants"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* items = window->findChild<SpaceItemsView*>();
    // Opened from the list of islands, the island has the window's session.
    EXPECT_NE(items->session(), nullptr);
    ASSERT_EQ(items->model().openItems().size(), 1);
    // The last route in a path is the page on top, so this puts the item's card over its island.
    // Going back once must leave {island}.
    const QList<Route> card{Route::space(island), Route::item(items->model().openItems()[0].id)};

    // Each way back from the item card, pressed inside the card; Escape is
    // none (it closes sheets, not pages).
    const struct {
        const char* name;
        std::function<void(RouteDestination*)> press;
        bool goesBack;
    } ways[] = {
        {"back button", [](RouteDestination* page) { QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("route.back")), Qt::LeftButton); }, true},
        {"Escape", [](RouteDestination* page) { QTest::keyClick(page->screen(), Qt::Key_Escape); }, false},
        {"Alt+Left", [](RouteDestination* page) { QTest::keyClick(page->screen(), Qt::Key_Left, Qt::AltModifier); }, true},
    };
    for (const auto& way : ways) {
        // The full path is set again for every way, because a way that goes back shortens it. Each
        // press therefore starts from the card, whatever the previous one did.
        router.setSpacesPath(card);
        QCoreApplication::processEvents();
        RouteDestination* page = shownPage(window.get(), Route::Kind::item);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("route.back"))->isVisibleTo(window.get()));
        way.press(page);
        QCoreApplication::processEvents();
        // A way back removes one route only, so the path is {island} and not empty. Escape must
        // leave both routes in place.
        EXPECT_EQ(router.spacesPath(), way.goesBack ? QList<Route>{Route::space(island)} : card) << way.name;
    }

    // The island itself goes back to the list of islands.
    router.setSpacesPath({Route::space(island)});
    QCoreApplication::processEvents();
    RouteDestination* islandPage = shownPage(window.get(), Route::Kind::space);
    ASSERT_NE(islandPage, nullptr);
    // With a single route on the path, the same key empties it, and an empty path is the list of
    // islands.
    QTest::keyClick(islandPage->screen(), Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(router.spacesPath().isEmpty());
}

// A page pushed on Today (habits from a link, an item's card) shows under a
// Today row that is already chosen: choosing it again changes nothing.
TEST_F(MainWindow, TodaysRowChosenAgainKeepsAPagePushedOnToday)
{
    AppRouter& router = root->data()->router();
    auto* today = find<MacSidebarRow>(QStringLiteral("sidebar.tab.today"));
    ASSERT_NE(today, nullptr);
    // Once with a single page and once with two, so that both dropping the whole path and removing
    // just the top page would be noticed.
    for (const QList<Route>& pushed : {QList<Route>{Route::habits()}, QList<Route>{Route::habits(), Route::goals()}}) {
        router.setTab(AppTab::today);
        router.setPath(AppTab::today, pushed);
        QCoreApplication::processEvents();
        ASSERT_NE(shownPage(window.get(), pushed.last().kind()), nullptr);
        // Today is already the current tab and its row already checked, so this click must leave
        // the path, the page and the row's checked state alone.
        QTest::mouseClick(today, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(router.todayPath(), pushed);
        EXPECT_NE(shownPage(window.get(), pushed.last().kind()), nullptr);
        EXPECT_EQ(router.tab(), AppTab::today);
        EXPECT_TRUE(today->isChecked());
    }
    router.setPath(AppTab::today, {});
    // Over the day itself, and from another tab, the row does what it did.
    QTest::mouseClick(today, Qt::LeftButton);
    EXPECT_EQ(router.tab(), AppTab::today);
    // The page is pushed while Today is showing and the tab is then left. The click therefore
    // really switches tabs, and the path must survive both the leaving and the return.
    router.setPath(AppTab::today, {Route::habits()});
    router.setTab(AppTab::calendar);
    QTest::mouseClick(today, Qt::LeftButton);
    EXPECT_EQ(router.tab(), AppTab::today);
    EXPECT_EQ(router.todayPath(), QList<Route>{Route::habits()}) << "coming back to the tab keeps its page";
}

// On the islands overview or an island's world, a route opened on the tab
// (a task chosen in search, a link to goals or habits) shows its page over
// it, and going back from it shows the overview again.
TEST_F(MainWindow, ARouteOpenedOverTheIslandsOverviewShowsItsPageAndGoesBack)
{
    AppData& data = *root->data();
    AppRouter& router = data.router();
    const QString island = data.store().spaces().first().id;
    // Stored beforehand because the item route refers to it by id, and its page needs a task to
    // show.
    Item task;
    task.id = QStringLiteral("task-1");
    task.spaceId = island;
    task.title = QStringLiteral("Water the plants");
    task.createdBy = QStringLiteral("u1");
    task.createdAt = task.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    data.store().upsertItem(task);

    // Two ways to the same state, the islands tab with an empty path: a click on the tab's row,
    // and a call that shows one island's world on the overview.
    const QList<std::pair<const char*, std::function<void()>>> overviews{
        {"the overview", [&] { QTest::mouseClick(find<MacSidebarRow>(QStringLiteral("sidebar.tab.spaces")), Qt::LeftButton); }},
        {"an island's world", [&] { router.showWorld(island); }},
    };
    for (const auto& [where, show] : overviews) {
        for (const Route& route : {Route::item(task.id), Route::goals(), Route::habits()}) {
            SCOPED_TRACE(std::string(where) + " " + toRaw(route.kind()).toStdString());
            // Each round starts from Today, so the step under test has to bring the islands tab
            // forward itself.
            router.setTab(AppTab::today);
            // An ordinary processEvents call does not deliver DeferredDelete events. Sending them
            // here removes overviews left from the previous round, which findChild below could
            // otherwise return in place of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            show();
            QCoreApplication::processEvents();
            ASSERT_EQ(router.tab(), AppTab::spaces);
            ASSERT_TRUE(router.spacesPath().isEmpty());
            auto* overview = window->findChild<SpacesView*>();
            ASSERT_NE(overview, nullptr);
            ASSERT_TRUE(overview->isVisibleTo(window.get()));

            router.open(route);
            QCoreApplication::processEvents();
            EXPECT_EQ(router.spacesPath(), QList<Route>{route});
            RouteDestination* page = shownPage(window.get(), route.kind());
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(overview->isVisibleTo(window.get()));
            EXPECT_TRUE(find<MacSidebarRow>(QStringLiteral("sidebar.tab.spaces"))->isChecked());

            QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("route.back")), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(router.spacesPath().isEmpty());
            // The same object as before the route was opened: the overview was hidden under the
            // page and not made again, so whatever state it holds is kept.
            EXPECT_EQ(window->findChild<SpacesView*>(), overview);
            EXPECT_TRUE(overview->isVisibleTo(window.get()));
        }
    }
}

// At 700 points the sidebar hides by itself, but the toggle may still bring it back at that width.
// Growing the window to 900 afterwards must not undo the user's choice.
TEST_F(MainWindow, TheSidebarHidesBelowItsWidthAndTheToggleBringsItBack)
{
    auto* navigation = find<MacNavigation>(QStringLiteral("mainNavigation"));
    window->resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(navigation->sidebarVisible());
    // The toggle is the toolbar's round icon, as the pushed pages' Back is.
    auto* toggle = find<ToolbarIconButton>(QStringLiteral("sidebar.toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->symbol(), QStringLiteral("sidebar.left"));
    EXPECT_FALSE(toggle->accessibleName().isEmpty());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(navigation->sidebarVisible());
    window->resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(navigation->sidebarVisible());
}

TEST_F(MainWindow, TheWindowFrameKeepsItsGeometryOnEveryTab)
{
    AppRouter& router = root->data()->router();
    const QStringList frame{"main.toolbar", "sidebar", "sidebar.title", "sidebar.toggle", "mainNavigation.detail"};
    // Position and size in the window's coordinates, so that a move of any parent widget shows up
    // too. A missing widget gives a null rectangle.
    auto geometry = [&](const QString& name) {
        const QWidget* widget = find(name);
        return widget ? QRect(widget->mapTo(window.get(), QPoint()), widget->size()) : QRect();
    };
    QCoreApplication::processEvents();
    // Taken on the tab the window opens with, and the measure for all the others. A page that
    // demands more room than the rest would push one of these parts and show up as a difference
    // under that tab's name.
    QHash<QString, QRect> onToday;
    for (const QString& name : frame)
        onToday.insert(name, geometry(name));
    for (const AppTab tab : AppTab::allCases()) {
        router.setTab(tab);
        QCoreApplication::processEvents();
        for (const QString& name : frame)
            EXPECT_EQ(geometry(name), onToday.value(name)) << name.toStdString() << " on " << tab.rawValue().toStdString();
    }
}

TEST_F(MainWindow, MenuCommandsFollowThePublishedState)
{
    QStringList opened;
    // The first callback is asked to open a window by id and the second to quit. Recording the ids
    // shows whether a command wanted the main window, without any window really being opened.
    MacCommands commands([&](const QString& id) { opened.append(id); }, [] {});
    commands.attach(window->menuBar());
    EXPECT_TRUE(commands.action(QStringLiteral("desktop.quickAdd"))->isEnabled());
    // The guest has no finance and no chats, so their section commands are disabled, in line with
    // the tabs missing from the sidebar.
    EXPECT_FALSE(commands.action(QStringLiteral("desktop.sections.finance"))->isEnabled());
    EXPECT_FALSE(commands.action(QStringLiteral("desktop.sections.talk"))->isEnabled());
    commands.action(QStringLiteral("desktop.quickAdd"))->trigger();
    // Quick add shows its sheet on the main window, so it asks for "main". The calendar section
    // below only switches the tab, and the list stays at one entry.
    EXPECT_EQ(opened, QStringList{"main"});
    EXPECT_TRUE(root->data()->router().showsQuickAdd());
    commands.action(QStringLiteral("desktop.sections.calendar"))->trigger();
    EXPECT_EQ(root->data()->router().tab(), AppTab::calendar);
    EXPECT_EQ(opened.size(), 1);

    // Withdrawing the published state disables the commands that need a workspace, while the one
    // that opens the main window stays usable.
    MacSceneState::shared().setData(nullptr);
    EXPECT_FALSE(commands.action(QStringLiteral("desktop.quickAdd"))->isEnabled());
    EXPECT_TRUE(commands.action(QStringLiteral("desktop.mainWindow"))->isEnabled());
}

TEST_F(MainWindow, EachMenuShortcutRunsItsCommand)
{
    QStringList opened;
    int quits = 0;
    MacCommands commands([&](const QString& id) { opened.append(id); }, [&] { ++quits; });
    commands.attach(window->menuBar());
    AppRouter& router = root->data()->router();
    // What each command's keys must have done, and the state put back after it.
    struct Effect {
        std::function<bool()> done;
        std::function<void()> undo = [] {};
    };
    // Commands are matched by object name. An enabled command with a shortcut but no entry here
    // fails the test, so a new command has to be added to this table. Refresh has no result to
    // look at, so for it only the count of triggers is checked.
    QHash<QString, Effect> effects{
        {"desktop.quickAdd", {[&] { return router.showsQuickAdd(); }, [&] { router.setShowsQuickAdd(false); }}},
        {"desktop.mainWindow", {[&] { return opened == QStringList{"main"}; }}},
        {"search.title", {[&] { return router.showsSearch(); }, [&] { router.setShowsSearch(false); }}},
        {"settings.profile", {[&] { return router.showsSettings(); }, [&] { router.setShowsSettings(false); }}},
        {"desktop.quit", {[&] { return quits == 1; }}},
        {"desktop.refresh", {[&] { return true; }}},
    };
    for (const AppTab tab : AppTab::allCases()) {
        effects.insert("desktop.sections." + tab.rawValue(),
                       {[&router, tab] { return router.tab() == tab; }, [&router] { router.setTab(AppTab::spaces); }});
    }
    // Starts on the tab that each section's undo returns to, so the keys of the other sections
    // have a real change to make.
    router.setTab(AppTab::spaces);

    int pressed = 0;
    QList<QAction*> items;
    for (const QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        items.append(menu->actions());
    for (QAction* action : std::as_const(items)) {
        if (action->shortcut().isEmpty() || !action->isEnabled())
            continue;
        const std::string name = action->objectName().toStdString();
        ASSERT_TRUE(effects.contains(action->objectName())) << name;
        opened.clear();
        // The sheet closed in the previous round may have taken the activation with it, and a menu
        // shortcut reaches its action only through an active window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), eventWaitMs)) << name;
        // Counts how often the keys really ran the action. When two enabled actions share a
        // shortcut, Qt finds it ambiguous and triggers neither, so a clash gives 0 here.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(window.get(), action->shortcut());
        EXPECT_EQ(triggered.count(), 1) << name;
        EXPECT_TRUE(effects.value(action->objectName()).done()) << name;
        effects.value(action->objectName()).undo();
        // A sheet the command opened is gone before the next keys.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, eventWaitMs)) << name;
        ++pressed;
    }
    // Quick add, main window, search, profile, quit, sync and the guest's four sections.
    EXPECT_EQ(pressed, 10);
}

// A window-modal question covers its window's menu bar and keys: Quit
// still works from the question itself.
TEST_F(MainWindow, QuitWorksWhileAQuestionCoversTheWindow)
{
    int quits = 0;
    MacCommands commands([](const QString&) {}, [&] { ++quits; });
    commands.attach(window->menuBar());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), eventWaitMs));
    // Lives on the stack with the window as its parent. It is destroyed when the test body ends,
    // before TearDown resets the window, so the parent never deletes it.
    QDialog question(window.get());
    question.setWindowModality(Qt::WindowModal);
    // open() returns at once, where exec() would hold the test in an event loop of its own.
    question.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question, eventWaitMs));
    QTest::keySequence(&question, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(quits, 1);
}

// The commands belong to the application: their keys work from the calendar
// and detail windows too, and once the main window is closed its state stays
// published, so those windows keep their content, a section key changes the
// tab without bringing the window back and Ctrl+0 does bring it back.
TEST_F(MainWindow, CommandsWorkFromEveryWindowAlsoWithTheMainWindowClosed)
{
    // This test makes its window through the program's own function, so the fixture's goes first
    // and does not publish its state beside it.
    window.reset();
    root = nullptr;
    QStringList opened;
    // Declared before the commands because their callback captures it, and filled in once the
    // window exists. QPointer turns null if the window is destroyed, which is how the check after
    // close() tells hiding from deleting.
    QPointer<QMainWindow> main;
    MacCommands commands(
        [&](const QString& id) {
            opened.append(id);
            if (id == QLatin1String("main"))
                main->show();
        },
        [] {});
    main = DozudOruApp::makeMainWindow(*session, *preferences, commands);
    // Takes ownership of the window. Declared after the commands and before the other two windows,
    // so at the end those windows go first, then this one, and the commands last.
    std::unique_ptr<QMainWindow> owned(main.data());
    main->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return MacSceneState::shared().data() != nullptr; }, eventWaitMs));
    AppData* const data = MacSceneState::shared().data();
    AppRouter& router = data->router();

    MacCalendarWindow calendar(*session);
    DozudOruApp::carryCommands(&calendar, commands);
    MacDetailWindow detail(*session, Route::space(data->store().spaces().first().id));
    DozudOruApp::carryCommands(&detail, commands);
    for (QWidget* other : {static_cast<QWidget*>(&calendar), static_cast<QWidget*>(&detail)}) {
        ASSERT_NE(other->findChild<QMenuBar*>(), nullptr);
        // The menus must hold the commands' own QAction objects and not copies. Only then do all
        // the windows share one enabled state and one trigger.
        EXPECT_EQ(other->findChild<QMenu*>(QStringLiteral("desktop.sections"))->actions().first(),
                  commands.action(QStringLiteral("desktop.sections.today")));
    }
    calendar.show();
    detail.show();

    // Everything from here on runs with the main window hidden. The state must stay the same
    // published object, since both other windows take their content from it.
    main->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main) << "closing hides the main window";
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MacSceneState::shared().data(), data);
    EXPECT_TRUE(calendar.showsCalendar());
    EXPECT_TRUE(detail.showsRoute());

    struct Press {
        QWidget* from;
        QKeySequence keys;
        std::function<bool()> done;
        QStringList opens;
    };
    // The last column lists the windows a key may ask for. Section keys switch the tab quietly, so
    // theirs is empty; search needs the main window to hold its sheet, and Ctrl+0 exists to bring
    // that window back.
    const Press presses[] = {
        {&calendar, QKeySequence(Qt::CTRL | Qt::Key_4), [&] { return router.tab() == AppTab::spaces; }, {}},
        {&detail, QKeySequence(Qt::CTRL | Qt::Key_2), [&] { return router.tab() == AppTab::calendar; }, {}},
        {&detail, QKeySequence(Qt::CTRL | Qt::Key_F), [&] { return router.showsSearch(); }, {"main"}},
        {&calendar, QKeySequence(Qt::CTRL | Qt::Key_0), [&] { return main->isVisible(); }, {"main"}},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.keys.toString().toStdString());
        opened.clear();
        press.from->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(press.from, eventWaitMs));
        QTest::keySequence(press.from, press.keys);
        EXPECT_TRUE(press.done());
        EXPECT_EQ(opened, press.opens);
        // The main window is hidden before each press, so it may be visible now only if this press
        // asked for it.
        EXPECT_EQ(main->isVisible(), !press.opens.isEmpty());
        // Puts back the state the next press relies on, in order: the search sheet is closed, its
        // modal window is awaited, as it would block the keys, and then the main window is hidden
        // again.
        router.setShowsSearch(false);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, eventWaitMs));
        main->hide();
    }
}

TEST_F(MainWindow, OtherWindowsShowTheStateOnlyForTheSessionsUser)
{
    AppData& data = *root->data();
    const QString island = data.store().spaces().first().id;
    MacDetailWindow detail(*session, Route::space(island));
    MacDetailWindow empty(*session, std::nullopt);
    MacCalendarWindow calendar(*session);
    EXPECT_TRUE(detail.showsRoute());
    EXPECT_NE(detail.findChild<RouteDestination*>(QStringLiteral("route.space")), nullptr);
    EXPECT_FALSE(empty.showsRoute());
    EXPECT_NE(empty.findChild<QWidget*>(QStringLiteral("detailWindow.placeholder")), nullptr);
    EXPECT_TRUE(calendar.showsCalendar());
    // What the calendar window opens stays in that window.
    auto* content = calendar.findChild<MacCalendarContent*>();
    ASSERT_NE(content, nullptr);
    CalendarEntry booked;
    booked.itemId = QStringLiteral("i1");
    booked.bookingId = QStringLiteral("b1");
    // An entry with a booking leads to the bookings page. It must land on the calendar window's
    // own path, not on the main router's.
    content->findChild<CalendarView*>()->openEntry(booked);
    EXPECT_EQ(content->path(), QList<Route>{Route::bookings()});
    EXPECT_NE(content->findChild<RouteDestination*>(QStringLiteral("route.bookings")), nullptr);
    // What a screen opens in the island's window while it is active.
    detail.show();
    detail.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&detail, eventWaitMs));
    const QList<Route> before = data.router().currentPath();
    // The call goes to the shared router, but the detail window is the active one, so the page has
    // to open there and the router's current path must not change.
    data.router().open(Route::smart(QStringLiteral("planned")));
    QCoreApplication::processEvents();
    EXPECT_EQ(data.router().currentPath(), before);
    EXPECT_NE(detail.findChild<RouteDestination*>(QStringLiteral("route.smart")), nullptr);
    // And while a sheet over that window is the active one.
    QDialog sheet(&detail);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    // Makes the sheet active without waiting for the window system. A sheet is a window of its
    // own, so the detail window must be recognised as the one it belongs to.
    QApplication::setActiveWindow(&sheet);
    ASSERT_EQ(QApplication::activeWindow(), &sheet);
    data.router().open(Route::habits());
    QCoreApplication::processEvents();
    EXPECT_EQ(data.router().currentPath(), before);
    EXPECT_NE(detail.findChild<RouteDestination*>(QStringLiteral("route.habits")), nullptr);
    sheet.hide();
    detail.hide();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), eventWaitMs));

    // Another state published for this user but in account mode does not pass.
    MacSceneState::shared().setData(nullptr);
    EXPECT_FALSE(detail.showsRoute());
    EXPECT_FALSE(calendar.showsCalendar());
    EXPECT_NE(calendar.findChild<QWidget*>(QStringLiteral("calendarWindow.placeholder")), nullptr);
    // Publishing the state again is enough: the detail window that had just stopped showing its
    // route shows it once more without being made anew.
    MacSceneState::shared().setData(&data);
    EXPECT_TRUE(detail.showsRoute());
}

TEST_F(MainWindow, TheSidebarReadsItsTextsAgainInAnotherLanguage)
{
    auto* search = find<MacSidebarRow>(QStringLiteral("sidebar.search"));
    EXPECT_EQ(search->title(), QStringLiteral("Search"));
    // Stored before the language changes, because the switch is what picks these texts up. The
    // expected titles below are exactly the values given here.
    defaults->setValue(QStringLiteral("prefs.overrides.ru"),
                       QByteArray(R"({"search.title":"Поиск","tabs.today":"Сегодня"})"));
    preferences->setLocaleChoice(QStringLiteral("ru"), std::nullopt);
    // A new revision of the preferences is a new main window.
    search = find<MacSidebarRow>(QStringLiteral("sidebar.search"));
    // The earlier pointer belonged to the window content made before the switch, so the row has to
    // be found again before its title is read.
    EXPECT_EQ(search->title(), QStringLiteral("Поиск"));
    EXPECT_EQ(find<MacSidebarRow>(QStringLiteral("sidebar.tab.today"))->title(), QStringLiteral("Сегодня"));
    preferences->setLocaleChoice(QStringLiteral("en"), std::nullopt);
}

// A language chosen on the settings sheet makes the main window anew in it;
// the sheet made again with it stays where the user was, at its size: on
// the language page of the paged layout, in the new language; on the
// single page, scrolled down to the language as before.
TEST_F(MainWindow, ANewLanguageLeavesTheSettingsSheetWhereItWas)
{
    // Runs however the test ends, including a failed ASSERT that returns early, so neither the
    // language nor the process-wide layout setting reaches the next test.
    const auto restore = qScopeGuard([this] {
        preferences->setLocaleChoice(QStringLiteral("en"), std::nullopt);
        PixelWorldSetting::setEnabled(false);
    });
    AppRouter& router = root->data()->router();
    // Looks the sheet up on each call and keeps no pointer, because choosing a language destroys
    // the sheet and makes another. Gives null while none is visible.
    const auto sheet = [this]() -> SettingsView* {
        for (SettingsView* view : window->findChildren<SettingsView*>())
            if (view->isVisible())
                return view;
        return nullptr;
    };
    // The same button can exist on a page that is covered, so only one visible within the sheet
    // counts. A sheet must be open when this is called, since its result is used without a check.
    const auto shown = [&sheet](const QString& name) -> QAbstractButton* {
        for (QAbstractButton* button : sheet()->findChildren<QAbstractButton*>(name))
            if (button->isVisibleTo(sheet()))
                return button;
        return nullptr;
    };
    const auto choose = [&](const char* language) {
        QAbstractButton* choice = shown(QStringLiteral("settings.language.") + QLatin1String(language));
        ASSERT_NE(choice, nullptr) << language;
        choice->click();
        // Waits for the language itself first and then lets the window be made again, so the sheet
        // looked up next is the new one.
        ASSERT_TRUE(waitFor([&] { return L10n::locale() == QLatin1String(language); })) << language;
        QCoreApplication::processEvents();
        ASSERT_NE(sheet(), nullptr) << "the sheet is made again with the window";
    };

    // Turning this on selects the paged layout, where the language has a page of its own; with it
    // off, the settings are one long page. Each layout keeps its place in its own way: the page
    // opened, or the distance scrolled.
    PixelWorldSetting::setEnabled(true);
    router.setShowsSettings(true);
    QCoreApplication::processEvents();
    ASSERT_NE(sheet(), nullptr);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("profile.language")) != nullptr; })) << "the paged layout";
    shown(QStringLiteral("profile.language"))->click();
    QCoreApplication::processEvents();
    // Counts the pages opened over the start of the sheet: 1 is the language page, 0 the start
    // itself.
    ASSERT_EQ(sheet()->pageCount(), 1);
    const QSize size = sheet()->window()->size();
    choose("ru");
    ASSERT_EQ(sheet()->pageCount(), 1) << "still on the language page";
    EXPECT_EQ(sheet()->window()->size(), size) << "the sheet as large as before";
    EXPECT_TRUE(shown(QStringLiteral("settings.language.ru"))->isChecked());
    EXPECT_EQ(shown(QStringLiteral("settings.language.ru"))->window(), sheet()->window());
    QStringList titles;
    for (const QLabel* label : sheet()->findChildren<QLabel*>())
        if (label->isVisibleTo(sheet()))
            titles.append(label->text());
    EXPECT_TRUE(titles.contains(L10n::Islands::Profile::language())) << "the page's title in Russian";
    // Makes sure the Russian title differs from the English one; otherwise finding it on the sheet
    // would prove nothing about the language.
    EXPECT_NE(L10n::Islands::Profile::language(), u"Language");

    // Closed, the sheet opens again at its start.
    router.setShowsSettings(false);
    QCoreApplication::processEvents();
    router.setShowsSettings(true);
    QCoreApplication::processEvents();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->pageCount(), 0);

    PixelWorldSetting::setEnabled(false);
    QCoreApplication::processEvents();
    auto* form = sheet()->findChild<QScrollArea*>(QStringLiteral("settings.form"));
    ASSERT_NE(form, nullptr);
    QAbstractButton* english = shown(QStringLiteral("settings.language.en"));
    ASSERT_NE(english, nullptr);
    // Until the new layout has been worked out there is nothing to scroll and the maximum is 0, so
    // scrolling to the button too early would have no effect.
    ASSERT_TRUE(waitFor([&] { return form->verticalScrollBar()->maximum() > 0; }));
    form->ensureWidgetVisible(english);
    const int scrolled = form->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the language stands below the sheet's first screen";
    choose("en");
    // The previous form went with the old sheet. Its scroll position is restored only after the
    // new one is laid out, hence the wait for the exact value.
    form = sheet()->findChild<QScrollArea*>(QStringLiteral("settings.form"));
    ASSERT_TRUE(waitFor([&] { return form->verticalScrollBar()->value() == scrolled; }))
        << form->verticalScrollBar()->value() << " rather than " << scrolled;
}

// The screen a new main window opens on (the saved tab and path come back
// after a start and a change of language) has the window's session, as one
// chosen later has: the island its user, the overview's map and the
// assistant their session.
TEST_F(MainWindow, TheScreenANewWindowOpensOnHasTheSession)
{
    AppData& data = *root->data();
    const QString island = data.store().spaces().first().id;
    // One screen a new window can open on: how to reach it, and how to read the session it was
    // given. The reader gives null when the screen is not there, so a missing screen fails the
    // same comparison as a missing session.
    struct Case {
        const char* name;
        std::function<void(AppRouter&)> open;
        std::function<Session*(QWidget*)> shown;
    };
    const Case cases[] = {
        {"island",
         [&](AppRouter& router) {
             router.setSpacesPath({Route::space(island)});
             router.setTab(AppTab::spaces);
         },
         [](QWidget* window) {
             auto* items = window->findChild<SpaceItemsView*>();
             return items ? items->session() : nullptr;
         }},
        {"islands overview",
         [](AppRouter& router) {
             router.setSpacesPath({});
             router.setTab(AppTab::spaces);
         },
         [](QWidget* window) {
             auto* overview = window->findChild<SpacesView*>();
             return overview && overview->worldMap() ? overview->worldMap()->session() : nullptr;
         }},
        {"assistant", [](AppRouter& router) { router.setTab(AppTab::ai); },
         [](QWidget* window) {
             auto* assistant = window->findChild<AssistantView*>();
             return assistant ? assistant->session() : nullptr;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.open(root->data()->router());
        // First with the screen chosen by hand, which shows that the case itself works before the
        // window is made again around it.
        ASSERT_EQ(test.shown(window.get()), session.get());
        // Two switches, so both really change the language, each makes the window anew on the
        // saved tab and path, and English is back for the next case.
        for (const char* language : {"ru", "en"}) {
            // A new revision of the preferences is a new main window.
            preferences->setLocaleChoice(QString::fromLatin1(language), std::nullopt);
            QCoreApplication::processEvents();
            EXPECT_EQ(test.shown(window.get()), session.get()) << language;
        }
    }
}

// The sidebar opens at its ideal width in every language and on every tab:
// the detail beside it never squeezes or widens it, and no row is wider.
TEST_F(MainWindow, TheSidebarOpensAtItsIdealWidthInEveryLanguage)
{
    // Labels differ in length from language to language, and the two tabs put different pages
    // beside the sidebar. Neither may move its width from 224, the value it opens with.
    for (const AppTab tab : {AppTab(AppTab::today), AppTab(AppTab::spaces)}) {
        root->data()->router().setTab(tab);
        for (const char* language : {"kk", "ru", "en"}) {
            SCOPED_TRACE(tab.rawValue().toStdString() + " " + language);
            preferences->setLocaleChoice(QString::fromLatin1(language), std::nullopt);
            QCoreApplication::processEvents();
            EXPECT_EQ(find(QStringLiteral("sidebar"))->width(), 224);
            for (const MacSidebarRow* row : find(QStringLiteral("sidebar"))->findChildren<MacSidebarRow*>())
                EXPECT_LE(row->width(), 224) << row->objectName().toStdString();
        }
    }
    preferences->setLocaleChoice(QStringLiteral("en"), std::nullopt);
    QCoreApplication::processEvents();
}

// An island name too long for the sidebar is cut on its line, the sidebar
// keeping its width, and shows whole in the row's tooltip; a short one
// shows no tooltip.
TEST_F(MainWindow, ALongIslandNameIsCutAndShowsWholeInItsTooltip)
{
    AppData& data = *root->data();
    Space island = data.store().spaces().first();
    auto* sidebar = find(QStringLiteral("sidebar"));
    // The same island gets a short name and then a long one, each paired with whether it should be
    // cut. Both go through the store, so the row takes the title the way it does in use.
    for (const auto& [name, cut] : {std::pair{QStringLiteral("Garden"), false},
                                    std::pair{QStringLiteral("The summer garden at grandmother's house by the old river bend"), true}}) {
        SCOPED_TRACE(name.toStdString());
        island.name = name;
        data.store().saveSpaces({island});
        QCoreApplication::processEvents();
        auto* row = find<MacSidebarRow>(QStringLiteral("sidebar.island.") + island.id);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->title(), name);
        EXPECT_EQ(sidebar->width(), 224);
        // The row is cut when its full text needs more width than the row has, and that must agree
        // with the case.
        EXPECT_EQ(row->neededWidth() > row->width(), cut);
        QToolTip::hideText();
        // Sent by hand because a real hover would bring the tooltip only after a delay. Any
        // tooltip left from before is hidden first, so it cannot be taken for this row's.
        QHelpEvent help(QEvent::ToolTip, row->rect().center(), row->mapToGlobal(row->rect().center()));
        QCoreApplication::sendEvent(row, &help);
        // No visible tooltip counts as an empty text, so one comparison covers both cases: the
        // whole name for a cut row and nothing for a short one.
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), cut ? name : QString());
        QToolTip::hideText();
    }
    main_tab_test_support::screenshot(window.get(), QStringLiteral("sidebar-long-name"));
}

// Reporting is asynchronous: nothing may arrive inside start() itself, and exactly one report
// follows in the next round of events. Whether the path is satisfied depends on the machine, so
// only the number of reports is checked.
TEST(NetworkMonitor, TheSystemMonitorReportsAPathOnceStarted)
{
    SystemNetworkMonitor monitor;
    QList<bool> reports;
    QObject::connect(&monitor, &NetworkMonitor::pathUpdated, [&](bool satisfied) { reports.append(satisfied); });
    monitor.start();
    EXPECT_TRUE(reports.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 1);
    // The list is declared after the monitor and so destroyed before it, while the connected
    // lambda still writes to the list. Cancelling comes before either of them goes.
    monitor.cancel();
}

// The screens of an account, each alone in a window under the program's menu
// bar.
using ScreenKeys = app_data_fixture::AppDataAccountTest;

// Ctrl+N is the menu's Quick add on every screen: a screen's own button or
// key on it would make the key ambiguous, and then neither would act.
TEST_F(ScreenKeys, CtrlNOpensQuickAddOnEveryScreen)
{
    // The scripted answers have to be in place before the finances load, and the load must finish
    // before the finance screen is made from its data.
    finance_fixtures::answerLoad(service);
    runTask(data->finance().load());
    // The commands act on whichever state is published, so this test's own takes its place for the
    // duration and the former one is put back at the end.
    AppData* const published = MacSceneState::shared().data();
    MacSceneState::shared().setData(data.get());
    // The screen is made by a function, so each one is created only in its own round, and the
    // window of that round then owns it.
    struct Case {
        const char* screen;
        std::function<QWidget*()> make;
        // Its own button that starts something new, where it has one.
        const char* button;
    };
    const QList<Case> cases{
        {"habits", [&] { return new HabitsView(*data); }, "habits.new"},
        {"goals", [&] { return new GoalsView(*data); }, "goals.new"},
        {"finance", [&] { return new FinanceView(*data); }, "finance.record"},
        {"chats", [&] { return new TalkListView(*data); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QMainWindow window;
        MacCommands commands([](const QString&) {}, [] {});
        commands.attach(window.menuBar());
        QWidget* screen = c.make();
        window.setCentralWidget(screen);
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, eventWaitMs));
        settle();
        // Confirms that the screen really shows the button whose key could clash with the menu's.
        // Chats has none to look for.
        if (c.button) {
            ASSERT_TRUE(screen->findChild<QPushButton*>(QString::fromLatin1(c.button)));
        }
        // Gives the keys to the screen, so a Ctrl+N handler of its own would have its chance to
        // compete with the menu.
        screen->setFocus();
        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_N));
        EXPECT_TRUE(data->router().showsQuickAdd());
        // Reset so that the next screen starts with the flag off and has to turn it on itself.
        data->router().setShowsQuickAdd(false);
    }
    MacSceneState::shared().setData(published);
}

}  // namespace main_window_test
