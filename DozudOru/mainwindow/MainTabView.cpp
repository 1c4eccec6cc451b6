#include "DozudOru/guests/GuestsRoute.h"
#include "DozudOru/mainwindow/MainTabView.h"

#include "platform/clock/SystemClock.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/dump/DumpSheet.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "DozudOru/calendar/quickadd/QuickAddPrefill.h"
#include "DozudOru/app/MacNavigation.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergySparksLayer.h"
#include "DozudOru/booking/pages/BookingPagesRoute.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "DozudOru/guest/GuestMomentSheet.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/mainwindow/BusySharingQuestion.h"
#include "DozudOru/mainwindow/GamesWebView.h"
#include "DozudOru/mainwindow/ResumeInviteSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/root/search/SearchView.h"
#include "DozudOru/settings/SettingsView.h"
#include "DozudOru/talk/TalkCallPill.h"
#include "DozudOru/calls/TalkCallScreen.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/talk/info/TalkInviteSheet.h"
#include "DozudOru/today/NotSavedAlert.h"
#include "DozudOru/today/NotSavedAlertView.h"
#include "DozudOru/voice/VoiceButton.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Dump.h"
#include "l10n/generated/Invite.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Talk.h"
#include "l10n/generated/Voice.h"

#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace main_tab_view {

// The corner overlays: 16 points from the edges; the call pill stands
// 96 points above the bottom so that the voice inbox chip keeps its place.
constexpr int overlayMargin = 16;
constexpr int pillBottom = 96;

constexpr int toolbarHeight = 44;

// The window's toolbar: the background colour with a hairline under it, of
// one height whatever it holds, so that the window's frame stays in place
// on the tabs without the record button. (A fixed height does not hold on
// a tool bar, whose layout sets its minimum size: the height is its size
// hint.)
class Toolbar : public QToolBar {
public:
    explicit Toolbar(QWidget* parent) : QToolBar(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::m), 0);
    }

    QSize sizeHint() const override { return {QToolBar::sizeHint().width(), toolbarHeight}; }
    QSize minimumSizeHint() const override { return {QToolBar::minimumSizeHint().width(), toolbarHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::background().current());
        painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::border().current());
    }
};


}  // namespace main_tab_view

MainTabView::MainTabView(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                         MainTabEnvironment environment, QWidget* parent)
    : Screen(parent),
      model_(new MainTabModel(user, data, session, preferences, environment, this)),
      body_(new MacNavigation(user, data, preferences, &session))
{
    setObjectName(QStringLiteral("mainTab"));
    // The window's hint state, for the banners of every screen and sheet in it.
    model_->hints().provide(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    layout->addWidget(toolbar_);
    layout->addWidget(body_, 1);

    voiceInbox_ = new VoiceButton(data, false, true, this);
    voiceInbox_->setSession(&session);
    connect(voiceInbox_, &VoiceButton::resized, this, &MainTabView::placeOverlays);
    callPill_ = new TalkCallPill(this, &model_->calls());
    // The window's energy for its chips and rows, and the sparks over all of it.
    EnergyEnvironment::install(this, {&data, &model_->energy(), &model_->energyFlight()});
    new EnergySparksLayer(model_->energyFlight(), this);
    bindSheets();
    connect(static_cast<MacNavigation*>(body_), &MacNavigation::signInRequested, this,
            [&session] { session.setShowsSignIn(true); });
    connect(model_, &MainTabModel::changed, this, &MainTabView::refresh);
    connect(&data, &AppData::voiceInboxChanged, this, &MainTabView::placeOverlays);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        model_->setSceneActive(state == Qt::ApplicationActive);
    });
    refresh();
}

MainTabView::~MainTabView() = default;

void MainTabView::buildToolbar()
{
    toolbar_ = new main_tab_view::Toolbar(this);
    toolbar_->setObjectName(QStringLiteral("main.toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setIconSize(QSize(16, 16));
    auto* spacer = new QWidget(toolbar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The window's one toolbar item is Record (none on the assistant's and
    // the chats' tabs); new tasks come from Ctrl+N and the screens' own controls.
    toolbar_->addWidget(spacer);

    auto* record = new QAction(SymbolTable::icon(u"waveform", Theme::primary()), L10n::Voice::record(), toolbar_);
    record->setObjectName(QStringLiteral("voice.capture.open"));
    connect(record, &QAction::triggered, model_, &MainTabModel::recordVoice);
    toolbar_->addAction(record);
    recordAction_ = record;
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(record))) {
        button->setObjectName(QStringLiteral("voice.capture.open"));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(TypeScale::font(TypeScale::Style::callout, QFont::DemiBold));
        // A tool bar's buttons take no focus; this one is the window's main
        // action, so Tab reaches it.
        button->setFocusPolicy(Qt::TabFocus);
    }
}

void MainTabView::bindPresentation(const QString& name, std::function<QString()> identity,
                                   std::function<QWidget*()> build, std::function<void()> writeBack,
                                   const QString& screenRoute)
{
    auto* host = new SheetHost(this);
    host->setObjectName(QStringLiteral("sheet.") + name);
    sheets_.insert(name, host);
    // A sheet that reports itself does so with its route's template.
    auto built = [build = std::move(build), screenRoute]() -> QWidget* {
        QWidget* content = build();
        if (content && !screenRoute.isEmpty())
            TrackScreen::attach(content, screenRoute);
        return content;
    };
    host->bind(model_, &MainTabModel::changed, std::move(identity), std::move(built), std::move(writeBack));
}

void MainTabView::bindSheets()
{
    MainTabModel& model = *model_;
    AppRouter& router = model.data().router();
    auto token = [](const std::optional<QString>& value, const QString& prefix) {
        return value ? prefix + *value : QString();
    };

    // In the order of the window's presentations; one sheet shows at a time.
    bindPresentation(
        QStringLiteral("resumeInvite"), [&model] { return model.resumeInvite() ? model.resumeInvite()->identifier() : QString(); },
        [&model]() -> QWidget* { return ResumeInviteSheet::make(model); },
        [&model] { model.setResumeInvite(std::nullopt); });
    bindPresentation(
        QStringLiteral("call"),
        [&model] {
            return model.showsCallScreen() ? QStringLiteral("call-") + model.currentCallId().value_or(QString()) : QString();
        },
        [&model]() -> QWidget* { return NativeLayout::sheetFrame(new TalkCallScreen(model.calls(), model.data())); },
        [&model] { model.closeCallScreen(); });
    bindPresentation(
        QStringLiteral("acceptInvite"), [&router, token] { return token(router.pendingInviteToken(), QStringLiteral("invite:")); },
        [&model, &router]() -> QWidget* {
            // The joined circle is asked about busy sharing; its first island
            // opens once the sync brought it.
            return GuestsRoute::acceptSheet(
                model.session(), model.data(), router.pendingInviteToken(),
                [owner = QPointer<MainTabModel>(&model)](const FamilyCircle& circle, const std::optional<QString>& spaceId) {
                    if (owner)
                        owner->inviteAccepted(circle, spaceId);
                });
        },
        [&router] { router.setPendingInviteToken(std::nullopt); });
    bindPresentation(
        QStringLiteral("busySharing"),
        [&model] { return model.showsBusyQuestion() ? QStringLiteral("busy-") + model.busyAsk()->id : QString(); },
        [&model]() -> QWidget* {
            return new BusySharingQuestion(model.busyAsk() ? model.busyAsk()->name : QString(),
                                           [&model] { model.enableBusySharing(); },
                                           [&model] { model.dismissBusyQuestion(); });
        },
        [&model] { model.dismissBusyQuestion(); });
    bindPresentation(
        QStringLiteral("eventInvite"), [&router, token] { return token(router.pendingEventInvite(), QStringLiteral("event:")); },
        [&model, &router]() -> QWidget* {
            if (!router.pendingEventInvite())
                return nullptr;
            return GuestsRoute::eventInviteSheet(model.session(), model.data(), *router.pendingEventInvite(),
                                                 [owner = QPointer<MainTabModel>(&model)](const QString& itemId) {
                                                     if (owner)
                                                         owner->eventInviteAccepted(itemId);
                                                 });
        },
        [&router] { router.setPendingEventInvite(std::nullopt); }, QStringLiteral("/e/:token"));
    bindPresentation(
        QStringLiteral("booking"), [&router, token] { return token(router.pendingBooking(), QStringLiteral("booking:")); },
        [&model, &router]() -> QWidget* {
            if (!router.pendingBooking())
                return nullptr;
            return BookingPagesRoute::publicPage(model.session(), model.data(), *router.pendingBooking(),
                                                 [&model] { model.showMyBookings(); },
                                                 [&router] { router.setPendingBooking(std::nullopt); });
        },
        [&router] { router.setPendingBooking(std::nullopt); }, QStringLiteral("/book/:token"));
    bindPresentation(
        QStringLiteral("talkInvite"), [&router, token] { return token(router.pendingTalkInvite(), QStringLiteral("talk:")); },
        [&model, &router]() -> QWidget* {
            if (!router.pendingTalkInvite())
                return nullptr;
            auto* sheet = new TalkInviteSheet(model.data(), *router.pendingTalkInvite(),
                                              [&model] { model.session().setShowsSignIn(true); });
            QObject::connect(sheet, &TalkInviteSheet::cancelRequested, &model, &MainTabModel::talkInviteClosed);
            return NativeLayout::sheetFrame(sheet);
        },
        [&model] { model.talkInviteClosed(); });
    bindPresentation(
        QStringLiteral("quickAdd"), [&router] { return router.showsQuickAdd() ? QStringLiteral("quickAdd") : QString(); },
        [&model]() -> QWidget* {
            const MainTabModel::QuickAdd arguments = model.quickAddArguments();
            auto* sheet = new CalendarQuickAddSheet(
                QuickAddOpening::forNow(arguments.day, arguments.spaces, arguments.preferredSpace), model.data(),
                model.session());
            // A link's text is typed in for the user, who saves it or not.
            if (const QString title = QuickAddPrefill::take(); !title.isEmpty())
                sheet->model()->setTitle(title);
            return NativeLayout::sheetFrame(sheet);
        },
        [&model] { model.quickAddClosed(); });
    bindPresentation(
        QStringLiteral("search"), [&router] { return router.showsSearch() ? QStringLiteral("search") : QString(); },
        [&model, &router]() -> QWidget* {
            return NativeLayout::sheetFrame(
                new SearchView(model.data(), model.session(), [&router] { router.setShowsSearch(false); }));
        },
        [&router] { router.setShowsSearch(false); }, QStringLiteral("/search"));
    bindPresentation(
        QStringLiteral("dump"), [&router] { return router.showsDump() ? QStringLiteral("dump") : QString(); },
        [this, &router]() -> QWidget* {
            return NativeLayout::sheetFrame(new DumpSheet(router, [this] {
                SheetHost::dismissSheet(sheets_.value(QStringLiteral("dump"))->dialog());
            }));
        },
        [&router] { router.setShowsDump(false); }, QStringLiteral("/dump"));
    bindPresentation(
        QStringLiteral("guestMoment"),
        [&router] { return router.guestMoment() ? QStringLiteral("guest-") + GuestMomentRules::rawValue(*router.guestMoment()) : QString(); },
        [this, &model, &router]() -> QWidget* {
            if (!router.guestMoment())
                return nullptr;
            return NativeLayout::sheetFrame(
                new GuestMomentSheet(*router.guestMoment(), model.data(), model.session(), UserDefaults::standard(),
                                     [this] { SheetHost::dismissSheet(sheets_.value(QStringLiteral("guestMoment"))->dialog()); }));
        },
        [&router] { router.setGuestMoment(std::nullopt); });
    bindPresentation(
        QStringLiteral("settings"), [&router] { return router.showsSettings() ? QStringLiteral("settings") : QString(); },
        [this, &model]() -> QWidget* {
            const std::optional<AuthUser> user = model.session().user();
            return SettingsView::sheet(user.value_or(model.user()), model.data(), model.session(), model.preferences(),
                                       [this] { SheetHost::dismissSheet(sheets_.value(QStringLiteral("settings"))->dialog()); });
        },
        [&router] { router.setShowsSettings(false); }, QStringLiteral("/profile"));
    bindPresentation(
        QStringLiteral("games"), [&model] { return model.gameRoomPath() ? QStringLiteral("games:") + *model.gameRoomPath() : QString(); },
        [&model]() -> QWidget* {
            if (!model.gameRoomPath())
                return nullptr;
            return NativeLayout::sheetFrame(new GamesWebView(*model.gameRoomPath(), model.session(),
                                                     [&model] { model.setGameRoomPath(std::nullopt); }));
        },
        [&model] { model.setGameRoomPath(std::nullopt); });

    // A change that failed to save; it waits for any sheet in front of it.
    auto* notSaved = new NotSavedAlert(model.data(), this);
    auto* notSavedHost = new SheetHost(this);
    notSavedHost->setObjectName(QStringLiteral("sheet.notSaved"));
    sheets_.insert(QStringLiteral("notSaved"), notSavedHost);
    notSavedHost->bind(
        notSaved, &NotSavedAlert::changed, [notSaved] { return notSaved->isShown() ? QStringLiteral("notSaved") : QString(); },
        [notSaved] { return new NotSavedAlertView(*notSaved); }, [notSaved] { notSaved->dismiss(); });
}

void MainTabView::refresh()
{
    recordAction_->setVisible(model_->showsRecordButton());
    callPill_->setVisible(model_->showsCallPill());
    placeOverlays();
}

void MainTabView::placeOverlays()
{
    using namespace main_tab_view;
    // Hidden overlays keep their corner but are not sized: measuring them
    // would load their fonts for nothing (refresh() places them as they show).
    if (callPill_->isVisibleTo(this))
        callPill_->resize(callPill_->sizeHint());
    callPill_->move(width() - overlayMargin - callPill_->width(), height() - pillBottom - callPill_->height());
    if (voiceInbox_->isVisibleTo(this))
        voiceInbox_->adjustSize();
    voiceInbox_->move(width() - overlayMargin - voiceInbox_->width(), height() - overlayMargin - voiceInbox_->height());
    // The voice inbox lies above the call pill.
    callPill_->raise();
    voiceInbox_->raise();
}

void MainTabView::appear()
{
    model_->setSceneActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    model_->appear();
}

void MainTabView::disappear()
{
    model_->disappear();
}

void MainTabView::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    placeOverlays();
}
