#include "DozudOru/app/MacNavigation.h"
#include "DozudOru/app/MacSidebarRow.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/mainwindow/MainTabView.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/calendar/quickadd/QuickAddPrefill.h"
#include "DozudOru/root/search/SearchView.h"
#include "DozudOru/root/layout/NativeSheetFrame.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/voice/VoiceButton.h"
#include "DozudOru/voice/VoiceInboxEntry.h"
#include "DozudOru/tests/MainTabFixture.h"
#include "design-system/Appearance.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Ai.h"
#include "testing/WaitFor.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace main_tab_view_test {

class MainTabViewTest : public main_tab_fixture::MainTabTest {
protected:
    std::unique_ptr<QMainWindow> window;
    MainTabView* view = nullptr;

    void TearDown() override
    {
        window.reset();
        Appearance::instance().setPreference(Appearance::Preference::system);
        MainTabTest::TearDown();
    }

    // The window with its view, not shown yet.
    void build(bool guest)
    {
        if (guest)
            guestWindow();
        else
            accountWindow();
        // The view makes its own model; the fixture's stays unused.
        const AuthUser user = model->user();
        model.reset();
        window = std::make_unique<QMainWindow>();
        window->resize(1100, 760);
        view = new MainTabView(user, *data, test->session, *preferences, windowEnvironment());
        window->setCentralWidget(view);
    }

    void show(bool guest)
    {
        build(guest);
        window->show();
        settle();
    }

    template <class T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }

    QStringList visibleTabs() const
    {
        QStringList names;
        for (const MacSidebarRow* row : window->findChildren<MacSidebarRow*>()) {
            if (row->objectName().startsWith("sidebar.tab.") && row->isVisibleTo(window.get()))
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
        settle();
        // Screens replaced meanwhile go as the event loop would take them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->grab().save(target + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Grabs the sheet of a host as it stands over the window.
    void grabSheet(SheetHost* host, const QString& name) const
    {
        const QString target = qEnvironmentVariable("ZAZOR_SCREENSHOTS");
        if (target.isEmpty() || !host->dialog())
            return;
        settle();
        host->dialog()->grab().save(target + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The sheet's own window, when one is shown.
    static QWidget* sheetOf(SheetHost* host) { return host ? host->dialog() : nullptr; }
};

// A spoken capture asked for from outside (the "say" command's address)
// brings Today forward and opens the recorder.
TEST_F(MainTabViewTest, ASayRequestOpensTheRecorderOnToday)
{
    show(false);
    QTest::mouseClick(find<MacSidebarRow>("sidebar.tab.calendar"), Qt::LeftButton);
    window->activateWindow();
    settle();
    push.setPendingLink(DeepLink::voice());
    settle();
    EXPECT_EQ(router().tab(), AppTab::today);
    QWidget* recorder = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = top->findChild<QWidget*>("voice.captureSheet"); found && found->isVisible())
            recorder = found;
    }
    EXPECT_NE(recorder, nullptr);
}

TEST_F(MainTabViewTest, TheWindowHoldsTheTabsAndTheRecordToolbar)
{
    show(false);
    ASSERT_NE(find<MacNavigation>("mainNavigation"), nullptr);
    EXPECT_EQ(view->body(), find<MacNavigation>("mainNavigation"));
    EXPECT_EQ(visibleTabs(), (QStringList{"sidebar.tab.ai", "sidebar.tab.calendar", "sidebar.tab.spaces",
                                          "sidebar.tab.today"}));
    auto* toolbar = find<QToolBar>("main.toolbar");
    ASSERT_NE(toolbar, nullptr);
    auto* record = toolbar->findChild<QToolButton*>("voice.capture.open");
    auto* recordAction = toolbar->findChild<QAction*>("voice.capture.open");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(recordAction, nullptr);
    EXPECT_TRUE(record->isVisibleTo(window.get()));
    EXPECT_TRUE(record->focusPolicy() & Qt::TabFocus) << "Tab reaches the record button";
    const qint64 requests = router().voiceRequest();
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_EQ(router().voiceRequest(), requests + 1);
    grab("main-window-light");

    // Record is the toolbar's one item (after its spacer): no add-task button beside it.
    EXPECT_EQ(toolbar->findChild<QWidget*>("global.addTask"), nullptr);
    EXPECT_EQ(toolbar->actions().size(), 2);

    // No record button on the assistant's tab: the toolbar holds nothing there.
    QTest::mouseClick(find<MacSidebarRow>("sidebar.tab.ai"), Qt::LeftButton);
    EXPECT_EQ(router().tab(), AppTab::ai);
    EXPECT_FALSE(recordAction->isVisible());
    QTest::mouseClick(find<MacSidebarRow>("sidebar.tab.calendar"), Qt::LeftButton);
    EXPECT_TRUE(recordAction->isVisible());

    Appearance::instance().setPreference(Appearance::Preference::dark);
    router().setTab(AppTab::today);
    grab("main-window-dark");
}

// Tab walks the sidebar's rows top to bottom as they are shown, though the
// tab and island rows are made after the others, and then leaves for the
// page.
TEST_F(MainTabViewTest, TabWalksTheSidebarInTheOrderShown)
{
    show(false);
    QList<QWidget*> shown;
    for (MacSidebarRow* row : window->findChildren<MacSidebarRow*>())
        if (row->isVisibleTo(window.get()))
            shown.append(row);
    std::sort(shown.begin(), shown.end(), [this](const QWidget* a, const QWidget* b) {
        return a->mapTo(window.get(), QPoint()).y() < b->mapTo(window.get(), QPoint()).y();
    });
    ASSERT_GT(shown.size(), 4);
    ASSERT_EQ(shown.first()->objectName(), QStringLiteral("sidebar.search"));

    QList<QWidget*> walked{shown.first()};
    for (QWidget* next = shown.first()->nextInFocusChain(); walked.size() < shown.size() && next != shown.first();
         next = next->nextInFocusChain()) {
        if (qobject_cast<MacSidebarRow*>(next) && next->isVisibleTo(window.get()))
            walked.append(next);
    }
    EXPECT_EQ(walked, shown);
    QWidget* after = walked.last()->nextInFocusChain();
    while (!((after->focusPolicy() & Qt::TabFocus) && after->isVisibleTo(window.get())))
        after = after->nextInFocusChain();
    EXPECT_EQ(after->objectName(), QStringLiteral("sidebar.toggle"));
}

// The sidebar shown for the first time shows the store as it is then, not
// as it was when the sidebar was made: an island and a task stored in
// between are in it.
TEST_F(MainTabViewTest, TheSidebarShowsWhatTheStoreTookBeforeItFirstShowed)
{
    build(true);
    Space space;
    space.id = QStringLiteral("later");
    space.name = QStringLiteral("Later island");
    QList<Space> spaces = data->store().spaces();
    spaces.append(space);
    data->store().saveSpaces(spaces);
    Item item;
    item.id = QStringLiteral("laterTask");
    item.spaceId = space.id;
    item.title = QStringLiteral("Water the plants");
    item.createdBy = data->userId();
    item.createdAt = item.updatedAt = data->clock().now();
    data->store().upsertItem(item);
    window->show();
    settle();
    auto* row = find<MacSidebarRow>(QStringLiteral("sidebar.island.later"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->count(), std::optional<qint64>(1));
}

TEST_F(MainTabViewTest, RouterFlagsPresentSheetsAndClosingWritesThemBack)
{
    show(false);
    router().setShowsSettings(true);
    SheetHost* settings = view->sheet("settings");
    ASSERT_TRUE(settings->isPresented());
    EXPECT_NE(settings->dialog()->findChild<QWidget*>("settings"), nullptr);
    grabSheet(settings, "main-window-sheet");
    QTest::mouseClick(settings->dialog()->findChild<QPushButton*>("settings.done"), Qt::LeftButton);
    EXPECT_FALSE(router().showsSettings());
    EXPECT_FALSE(settings->isPresented());

    // A link opens the accept-invitation sheet; the busy question waits
    // for it to close.
    push.setPendingLink(DeepLink::invite("code"));
    ASSERT_TRUE(view->sheet("acceptInvite")->isPresented());
    view->model().inviteAccepted(FamilyCircle{"c1", "family", "Family", "acc1", 0, 5, {}, {}, {}, {}}, std::nullopt);
    EXPECT_FALSE(view->sheet("busySharing")->isPresented());
    SheetHost::dismissSheet(view->sheet("acceptInvite")->dialog());
    EXPECT_EQ(router().pendingInviteToken(), std::nullopt);
    ASSERT_TRUE(view->sheet("busySharing")->isPresented());
    grabSheet(view->sheet("busySharing"), "main-window-busy-question");
    QTest::mouseClick(view->sheet("busySharing")->dialog()->findChild<QPushButton*>("busySharing.later"),
                      Qt::LeftButton);
    EXPECT_EQ(view->model().busyAsk(), std::nullopt);
    EXPECT_FALSE(view->sheet("busySharing")->isPresented());

    // Global search is the search sheet itself.
    router().setShowsSearch(true);
    ASSERT_TRUE(view->sheet("search")->isPresented());
    EXPECT_NE(view->sheet("search")->dialog()->findChild<SearchView*>(), nullptr);
    grabSheet(view->sheet("search"), "main-window-search");
    SheetHost::dismissSheet(view->sheet("search")->dialog());
    EXPECT_FALSE(router().showsSearch());

    // The brain dump opens in the standard sheet frame, as every sheet here.
    router().setShowsDump(true);
    ASSERT_TRUE(view->sheet("dump")->isPresented());
    auto* dumpFrame = view->sheet("dump")->dialog()->findChild<NativeSheetFrame*>();
    ASSERT_NE(dumpFrame, nullptr);
    EXPECT_EQ(dumpFrame->sizeHint(), QSize(620, 600));
    SheetHost::dismissSheet(view->sheet("dump")->dialog());
    EXPECT_FALSE(router().showsDump());

    // Quick add closes by its Cancel button and forgets its island.
    router().setQuickAddSpaceId(QString("s1"));
    router().setShowsQuickAdd(true);
    ASSERT_TRUE(view->sheet("quickAdd")->isPresented());
    QTest::mouseClick(view->sheet("quickAdd")->dialog()->findChild<QPushButton*>("quickAdd.cancel"), Qt::LeftButton);
    EXPECT_FALSE(router().showsQuickAdd());
    EXPECT_EQ(router().quickAddSpaceId(), std::nullopt);
}

// A link that adds a task (from outside the program) opens quick add with
// its text typed in; nothing is stored unless the user saves, and the text
// is forgotten when the sheet is cancelled.
TEST_F(MainTabViewTest, ALinkThatAddsATaskOpensQuickAddFilledInAndWaitsForTheUser)
{
    show(false);
    const qsizetype before = data->store().pending(100).size();
    QuickAddPrefill::set(QStringLiteral("Call the bank"));
    push.setPendingLink(DeepLink::newItem());
    settle();
    ASSERT_TRUE(view->sheet("quickAdd")->isPresented());
    auto* title = view->sheet("quickAdd")->dialog()->findChild<QLineEdit*>("quickAdd.title");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([title] { return title->isVisible(); }, eventWaitMs));
    EXPECT_EQ(title->text(), QStringLiteral("Call the bank"));
    EXPECT_EQ(data->store().pending(100).size(), before);
    QTest::mouseClick(view->sheet("quickAdd")->dialog()->findChild<QPushButton*>("quickAdd.cancel"), Qt::LeftButton);
    EXPECT_FALSE(router().showsQuickAdd());
    EXPECT_TRUE(QuickAddPrefill::current().isEmpty());
    EXPECT_EQ(data->store().pending(100).size(), before);
}

// Without a shared circle the resumed invitation makes one first, and its
// invitation sheet follows once the island exists.
TEST_F(MainTabViewTest, AResumedInvitationWithoutACircleMakesOneFirst)
{
    show(false);
    view->model().setResumeInvite(MainTabModel::ResumeInvite::newCircle());
    SheetHost* host = view->sheet("resumeInvite");
    ASSERT_TRUE(host->isPresented());
    EXPECT_NE(host->dialog()->findChild<NewSpaceSheet*>(), nullptr);
    auto* frame = host->dialog()->findChild<NativeSheetFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isAncestorOf(host->dialog()->findChild<NewSpaceSheet*>()));
    for (const QLabel* label : host->dialog()->findChildren<QLabel*>())
        EXPECT_NE(label->text(), L10n::Ai::States::later());
    grabSheet(host, "main-window-resume-new-circle");

    FamilyCircle made{"c9", "family", "Family", "acc1", 0, 5, {}, {}, {}, {}};
    Space created;
    created.id = QStringLiteral("s-new");
    created.name = QStringLiteral("Home");
    created.owner.kind = QStringLiteral("circle");
    created.owner.id = made.id;
    view->model().resumedSpaceCreated(created, made);
    clock.advance(MainTabModel::resumePause);
    settle();
    ASSERT_TRUE(host->isPresented());
    EXPECT_EQ(host->dialog()->findChild<NewSpaceSheet*>(), nullptr);
    EXPECT_EQ(view->model().resumeInvite()->identifier(), "invite-c9");
}

// The voice inbox in the window's corner stays shown, in the same place,
// while a room is furnished and after furnishing ends.
TEST_F(MainTabViewTest, TheVoiceInboxStaysInItsCornerWhileARoomIsFurnished)
{
    show(false);
    // A tab without a voice inbox chip of its own.
    data->router().setTab(AppTab::talk);
    data->setVoiceInbox({VoiceInboxEntry(QUuid::createUuid(), VoiceInboxEntry::State::failed)});
    settle();
    auto* corner = view->findChild<VoiceButton*>(QStringLiteral("voice.button"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(corner->isVisibleTo(window.get()));
    const QRect placed = corner->geometry();
    data->router().setRoomEditorIsOpen(true);
    settle();
    EXPECT_TRUE(corner->isVisibleTo(window.get()));
    EXPECT_EQ(corner->geometry(), placed);
    data->router().setRoomEditorIsOpen(false);
    settle();
    EXPECT_TRUE(corner->isVisibleTo(window.get()));
}

TEST_F(MainTabViewTest, TheCallPillAndTheVoiceInboxStandInTheCorner)
{
    show(false);
    auto* pill = find("talk.callPill");
    ASSERT_NE(pill, nullptr);
    EXPECT_FALSE(pill->isVisibleTo(window.get()));
    Components::Schemas::TalkCall call;
    call.id = QStringLiteral("call1");
    calls.receiveIncoming(call);
    ASSERT_TRUE(view->sheet("call")->isPresented());
    // Closing the call screen keeps the call in the pill.
    SheetHost::dismissSheet(view->sheet("call")->dialog());
    EXPECT_TRUE(calls.minimized());
    EXPECT_TRUE(calls.current().has_value());
    ASSERT_TRUE(pill->isVisibleTo(window.get()));
    EXPECT_EQ(view->width() - pill->geometry().right() - 1, 16);
    EXPECT_EQ(view->height() - pill->geometry().bottom() - 1, 96);
    grab("main-window-call-pill");
    QTest::mouseClick(pill, Qt::LeftButton);
    EXPECT_FALSE(calls.minimized());
    EXPECT_TRUE(view->sheet("call")->isPresented());
    calls.endCallFromPush(QStringLiteral("call1"));
}

TEST_F(MainTabViewTest, AGuestSeesNoChatsNorFinanceAndTheGamesPageWaitsForAnAccount)
{
    show(true);
    EXPECT_EQ(visibleTabs(), (QStringList{"sidebar.tab.ai", "sidebar.tab.calendar", "sidebar.tab.spaces",
                                          "sidebar.tab.today"}));
    push.setPendingLink(DeepLink::gameRoom("r1", std::nullopt));
    EXPECT_TRUE(test->session.showsSignIn());
    EXPECT_FALSE(view->sheet("games")->isPresented());
    grab("main-window-guest");
}

}  // namespace main_tab_view_test
