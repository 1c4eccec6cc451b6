/*
 * Chooses what the main window shows from the session's state and the data of the current account:
 * a spinner, sign-in, the main window or a storage failure. A session change is compared with the
 * last one seen, may tear the old account down, and starts an account task that opens the new data
 * and renders. Making the main window starts a second task, which offers the transfer of local
 * data or the onboarding. Sheets follow stored state, and that same state decides whether other
 * prompts may appear. Tasks hold guarded pointers and test them after waiting, because window and
 * account can change meanwhile.
 */
#include "DozudOru/root/RootView.h"

#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/guest/LocalTransferView.h"

#include "DozudOru/mainwindow/MainTabView.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/root/motion/Motion.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/MacNavigation.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/root/WidgetBridge.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/settings/ReminderScheduler.h"
#include "DozudOru/onboarding/OnboardingFlowView.h"
#include "DozudOru/onboarding/OnboardingView.h"
#include "DozudOru/signin/SignInBrowser.h"
#include "DozudOru/signin/SignInView.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/world/WorldRollout.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "ZazorKit/session/Session.h"
#include "api/account/MySettings.h"
#include "api/records/OnboardingState.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Storage.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/clock/SystemClock.h"
#include "platform/fonts/FontConfiguration.h"
#include "store/LocalStore.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cxxabi.h>

#include <typeinfo>

namespace root_view {

Q_LOGGING_CATEGORY(log, "app.zazor.client.root")

using Kind = Session::State::Kind;

// How long a change of what the window shows eases over.
constexpr std::chrono::milliseconds easeDuration{200};

void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

// The name of an error's type for the analytics report ("SqliteError").
QString typeName(const std::exception& error)
{
    int status = 0;
    // The result is allocated with malloc and belongs to the caller, hence the free below, which
    // also accepts null. When demangling fails the raw type name is used.
    char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(error).name());
    std::free(demangled);
    // Keeps the part after the last separator: "a::b::Error" becomes "Error".
    return name.section(QStringLiteral("::"), -1);
}

void paint(QWidget* widget, const DynamicColor& background)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background.current());
    widget->setPalette(palette);
}

// What the voice step says of the permissions: refused when either is.
std::optional<bool> voiceState()
{
    // The answer is false or nothing, not true: whether voice is ready is asked through a separate
    // function.
    if (VoicePermission::microphone() == VoicePermission::State::denied
        || VoicePermission::speech() == VoicePermission::State::denied)
        return false;
    return std::nullopt;
}

// The sign-in sheet: sign-in without the guest workspace, and Cancel.
QWidget* signInSheet(QWidget* signIn, Session& session)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("root.signInSheet"));
    auto* column = new QVBoxLayout(sheet);
    auto* bar = new QHBoxLayout;
    auto* cancel = new QPushButton(L10n::Common::cancel(), sheet);
    cancel->setObjectName(QStringLiteral("root.signInCancel"));
    // Clears the flag in the session and leaves the sheet itself alone; the host is bound to that
    // flag and closes in turn.
    QObject::connect(cancel, &QPushButton::clicked, sheet, [&session] { session.setShowsSignIn(false); });
    bar->addWidget(cancel);
    bar->addStretch(1);
    column->addLayout(bar);
    column->addWidget(signIn, 1);
    return sheet;
}

}  // namespace root_view

// The real pages and data of the program, as factories. The window makes them through these
// functions, so a caller of the other constructor can put its own in their place.
RootView::Parts RootView::Parts::application()
{
    Parts parts;
    parts.signIn = [](bool allowLocalStart, Session& session) -> QWidget* {
        // The same view serves the full page and the sheet. The flag tells whether starting
        // without an account is offered: true from the page, false from the sheet.
        return new SignInView(session, allowLocalStart, SignInBrowser::shared(), SystemClock::shared(),
                              UserDefaults::standard());
    };
    parts.mainWindow = [](const AuthUser& user, AppData& data, AppPreferences& preferences,
                          Session& session) -> QWidget* {
        return new MainTabView(user, data, session, preferences);
    };
    parts.localTransfer = [](const AuthUser& localUser, const AuthUser& account, AppData& data,
                             Session& session) -> QWidget* {
        return new LocalTransferView(localUser, account, data, session);
    };
    parts.onboarding = [](const QStringList& steps, OnFinish onFinish, AppData& data, Session& session) -> QWidget* {
        OnboardingModel::Inputs inputs;
        inputs.steps = steps;
        inputs.onFinish = std::move(onFinish);
        inputs.voiceReady = &VoicePermission::isReady;
        inputs.voiceState = &root_view::voiceState;
        return new OnboardingView(std::move(inputs), data, &session, UserDefaults::standard());
    };
    parts.onboardingFlow = [](const QString& phase, const OnboardingFlowState& flow, OnFinish onFinish, AppData& data,
                              Session& session) -> QWidget* {
        return new OnboardingFlowView(phase, flow, std::move(onFinish), data, &session, UserDefaults::standard());
    };
    parts.makeData = [](const QString& userId, ZazorClient client, std::optional<AuthUser> localUser) {
        return std::make_unique<AppData>(userId, std::move(client), std::move(localUser));
    };
    return parts;
}

RootView::RootView(Session& session, AppPreferences& preferences, QWidget* parent)
    : RootView(session, preferences, Parts::application(), parent)
{
}

RootView::RootView(Session& session, AppPreferences& preferences, Parts parts, QWidget* parent)
    : QStackedWidget(parent), session_(session), preferences_(preferences), parts_(std::move(parts)),
      tasks_(new KeyedTasks(this))
{
    setObjectName(QStringLiteral("root"));
    // Services that the given parts leave out are filled in before anything runs; the account task
    // below uses the defaults and the clock without testing them.
    if (!parts_.notifications)
        parts_.notifications = &PushCenter::shared().notificationCenter();
    if (!parts_.defaults)
        parts_.defaults = &UserDefaults::standard();
    if (!parts_.clock)
        parts_.clock = &SystemClock::shared();

    loading_ = ProgressSpinner::centred(this);
    loading_->setObjectName(QStringLiteral("root.loading"));
    root_view::paint(loading_, Theme::background());
    addWidget(loading_);

    failure_ = new QWidget(this);
    failure_->setObjectName(QStringLiteral("root.failure"));
    auto* failureLayout = new QVBoxLayout(failure_);
    const int margin = int(Theme::Space::xl);
    failureLayout->setContentsMargins(margin, margin, margin, margin);
    failureLayout->setSpacing(int(Theme::Space::m));
    failureLayout->addStretch();
    failureText_ = new QLabel(failure_);
    failureText_->setObjectName(QStringLiteral("root.failure.text"));
    failureText_->setAlignment(Qt::AlignCenter);
    failureText_->setWordWrap(true);
    // The text carries the reason of an error, which may contain characters that Qt would
    // otherwise read as markup.
    failureText_->setTextFormat(Qt::PlainText);
    failureText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Muted in whichever appearance is on, also after a switch.
    ThemedText::apply(failureText_, failureText_->font(), Theme::textMuted());
    failureLayout->addWidget(failureText_);
    failureLayout->addStretch();
    addWidget(failure_);

    // A fixed page of the stack. The main window is made and dropped inside it, so the stack keeps
    // its pages while the content changes.
    mainHost_ = new QWidget(this);
    mainHost_->setObjectName(QStringLiteral("root.main"));
    auto* hostLayout = new QVBoxLayout(mainHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    addWidget(mainHost_);

    // The hosts have to exist before the signals below are connected and the tasks start, since
    // the handlers present sheets without testing for null.
    installSheets();
    connect(&session_, &Session::stateChanged, this, &RootView::sessionStateChanged);
    // Remembers that sign-in was opened as a sheet. Until that sheet has closed, the main-window
    // task does not offer the transfer; the closing handler does.
    connect(&session_, &Session::showsSignInChanged, this, [this] {
        if (session_.showsSignIn())
            signingInFromLocal_ = true;
        updatePromptReadiness();
    });
    connect(&session_, &Session::showsLocalTransferChanged, this, &RootView::transferShownChanged);
    connect(&preferences_, &AppPreferences::revisionChanged, this, &RootView::rebuildMainWindow);
    // The desktop widgets speak the program's language: a new one rewrites
    // their snapshot.
    connect(&preferences_, &AppPreferences::revisionChanged, this, [this] {
        if (data_)
            data_->followLanguage();
    });
    connect(&PushCenter::shared(), &PushCenter::pendingLinkChanged, this, &RootView::pendingLinkChanged);

    // First appearance: what the session says now, and the account task.
    lastStateKind_ = int(session_.state().kind());
    // Together with the kind and the key this is the baseline for the first state change. Without
    // it that change would be compared with nothing and look like a new account.
    lastUser_ = session_.user();
    lastKey_ = accountKey();
    // No account is open yet; the shared scene state gets its data from setData.
    MacSceneState::shared().setData(nullptr);
    tasks_->start(QStringLiteral("account"), [this](TaskGuard guard) {
        return accountTask(QPointer<RootView>(this), guard);
    });
    render();
}

RootView::~RootView()
{
    // The order matters: tasks stop first, then the shared state lets go of the data, then the
    // main window goes while the data it shows still exists. The data itself is a member and is
    // destroyed after this body.
    tasks_->cancelAll();
    // Another window may have put its own data there, which must stay.
    if (data_ && MacSceneState::shared().data() == data_.get())
        MacSceneState::shared().setData(nullptr);
    dropMainWindow();
}

MacNavigation* RootView::navigation() const
{
    if (!main_)
        return nullptr;
    // The main window may itself be the navigation or contain it; without a main window the answer
    // is null.
    if (auto* navigation = qobject_cast<MacNavigation*>(main_.data()))
        return navigation;
    return main_->findChild<MacNavigation*>();
}

QString RootView::accountKey() const
{
    // Identifies who is using the program and in which mode: "u1|false" for an account, "u1|true"
    // for the same id as a guest, "|false" with nobody. The mode is part of it because a change of
    // mode alone also needs other data.
    const std::optional<AuthUser> user = session_.user();
    return (user ? user->id : QString()) + QLatin1Char('|')
        + (session_.isLocal() ? QStringLiteral("true") : QStringLiteral("false"));
}

bool RootView::matches() const
{
    // After a change of account the old data can still be there for a while. Comparing id and mode
    // keeps the main window from showing it, and the spinner is shown meanwhile.
    const std::optional<AuthUser> user = session_.state().user();
    return data_ && user && data_->userId() == user->id && data_->isLocal() == session_.isLocal();
}

// ---- The account task ---------------------------------------------------------

QCoro::Task<> RootView::accountTask(QPointer<RootView> self, TaskGuard guard)
{
    // The pointer is used untested up to the first wait: the task is started from a live window
    // and nothing has been suspended yet.
    const std::optional<AuthUser> user = self->session_.user();
    if (!user)
        co_return;
    // A link that came in before this window was connected counts as a destination too, so that
    // onboarding does not cover it.
    if (PushCenter::shared().pendingLink())
        self->destinationReceived_ = true;
    // The data in place already belongs to this person and mode; opening it a second time is
    // needless.
    if (self->matches())
        co_return;
    const bool local = self->session_.isLocal();
    WidgetBridge::activate(user->id);
    // A guest is not recorded as the device's current account.
    DeviceStorage::setCurrentAccount(local ? std::nullopt : std::optional<QString>(user->id));
    // Old recordings go in the background; nothing waits for them.
    (void)QtConcurrent::run(&LocalStore::pruneAssistantVoice, user->id, DeviceStorage::voiceKeepDays(*self->parts_.defaults),
                      self->parts_.clock->now());
    const ZazorClient client = local ? self->session_.onlineClient() : self->session_.client(user->id);
    std::unique_ptr<AppData> built;
    try {
        built = self->parts_.makeData(user->id, client, local ? user : std::nullopt);
    } catch (const std::exception& error) {
        // No data was made, so the window shows the reason on the failure page. The report takes
        // the name of the error's type, not its message.
        self->setStoreFailure(L10n::Storage::openFailed(StoreFailureText::reason(error)));
        AppAnalytics::workflowFailure(QStringLiteral("StoreOpenFailed"), root_view::typeName(error),
                                      self->parts_.clock->now());
        self->render();
        co_return;
    }
    self->preferences_.setCloudAccount(user->id);
    // Before setData, which announces the new data: listeners find the preferences already there.
    built->setPreferences(&self->preferences_);
    self->setData(std::move(built));
    // The session takes the client of the local data, which exists only now that the data is
    // built.
    if (local)
        self->session_.useLocalClient(self->data_->client());
    // The main window shows at once; the world's switches follow when the
    // service answers, which a stalled network may take long to do.
    self->setStoreFailure(std::nullopt);
    self->render();
    // A guest's world switches are read by the spaces list when it opens.
    if (local)
        co_return;
    co_await AfterFirstPaint::firstFrame();
    // The window may have been closed while the first frame was awaited.
    if (!self)
        co_return;
    co_await WorldRollout::refresh(self->session_, *self->parts_.defaults);
    // Two separate tests: the window may be gone, or this run of the task may no longer be the
    // current one.
    if (!self || !guard)
        co_return;
    // The answer belongs to the person who was signed in when it was asked for. Somebody else, or
    // guest mode, ends the task here.
    const std::optional<AuthUser> now = self->session_.user();
    if (!now || now->id != user->id || self->session_.isLocal())
        co_return;
    // Started and not waited for: it holds its own guarded pointer, and nothing further depends on
    // its end.
    loadSurfaceSettings(self);
}

QCoro::Task<> RootView::loadSurfaceSettings(QPointer<RootView> self)
{
    const ZazorClient client = self->session_.client();
    const QString platform = AppEnvironment::clientConfig().platform;
    std::optional<MySettings> settings;
    try {
        // A failure is noted and leaves the optional empty, so the preferences stay as they are.
        settings = co_await client.mySettings();
    } catch (const std::exception& error) {
        root_view::note("surface settings not loaded:", error.what());
    }
    if (!self || !settings)
        co_return;
    // The service returns settings for several surfaces. The first that names this platform is
    // applied, the rest are passed over, and without a match nothing changes.
    for (const SurfaceSettings& surface : settings->surfaces) {
        if (surface.surface == platform) {
            self->preferences_.apply(surface);
            co_return;
        }
    }
}

// ---- Session and account changes ------------------------------------------------

void RootView::sessionStateChanged()
{
    const Session::State& state = session_.state();
    // The old values are copied before they are overwritten, because the teardown below needs the
    // user who has just left.
    const int oldKind = lastStateKind_;
    const std::optional<AuthUser> oldUser = lastUser_;
    lastStateKind_ = int(state.kind());
    lastUser_ = state.user();
    // The session may report a change with the same kind and user; the failure text and the
    // widgets' data are then left alone.
    if (oldKind != lastStateKind_ || oldUser != lastUser_) {
        setStoreFailure(std::nullopt);
        if (state.kind() == root_view::Kind::guest) {
            WidgetBridge::erase();
            FinanceAutoStore::erase(WidgetShared::folder());
            // Only a step from signed in to signed out tears an account down. Coming from the
            // loading state, as at a start without a session, removes no account.
            if (oldKind == int(root_view::Kind::signedIn) && oldUser)
                tearDownAccount(*oldUser);
        }
    }
    // Tested apart from the kind and user, since the key also holds the guest mode. It comes after
    // the teardown, so the new account task does not run into the old data.
    if (accountKey() != lastKey_) {
        lastKey_ = accountKey();
        accountKeyChanged();
    }
    render();
}

void RootView::tearDownAccount(const AuthUser& user)
{
    if (data_) {
        // With changes still queued the database stays, so that they are
        // not lost; a failed read keeps it too.
        bool empty = false;
        // The queue has to be read while the data is still open. The erase waits until setData has
        // destroyed the data object that uses the database.
        try {
            empty = data_->store().pending(1).isEmpty();
        } catch (const std::exception& error) {
            root_view::note("outbox not readable at sign-out:", error.what());
        }
        setData(nullptr);
        if (empty)
            LocalStore::erase(user.id);
    }
    DeviceStorage::setCurrentAccount(std::nullopt);
    DeviceStorage::eraseAccount(user.id);
    // The session may hold the id of a local copy kept for this account; its store goes too.
    if (const std::optional<QString> backup = session_.takeLocalBackup(user.id))
        LocalStore::erase(*backup);
    ReminderScheduler::removeAllNotifications(*parts_.notifications);
    preferences_.reset();
}

// Calls, the onboarding flow and the mark that onboarding was checked belong to the account
// before. With the mark gone, prompts wait until the next main window has been through its own
// check.
void RootView::accountKeyChanged()
{
    TalkCalls::shared().resetForAccount();
    setFlowPresentation(std::nullopt);
    setOnboardingChecked(false);
    tasks_->start(QStringLiteral("account"), [this](TaskGuard guard) {
        return accountTask(QPointer<RootView>(this), guard);
    });
}

void RootView::setData(std::unique_ptr<AppData> data)
{
    // The same object, or null for null, changes nothing; going on would needlessly drop the main
    // window.
    if (data.get() == data_.get())
        return;
    // The main window goes before the state it shows.
    dropMainWindow();
    if (data_)
        disconnect(data_.get(), nullptr, this, nullptr);
    // The old data outlives the exchange: the shared scene state points to the new object before
    // the old one is destroyed, so it does not hold a dangling pointer in between.
    std::unique_ptr<AppData> old = std::move(data_);
    data_ = std::move(data);
    if (data_) {
        connect(data_.get(), &AppData::changed, this, &RootView::followData);
        connect(&data_->router(), &AppRouter::changed, this, &RootView::updatePromptReadiness);
    }
    MacSceneState::shared().setData(data_.get());
    old.reset();
    // Whether the transfer sheet has content depends on the data, so it is presented again.
    presentTransferSheet();
    Q_EMIT dataChanged();
    updatePromptReadiness();
}

// ---- What the window shows ---------------------------------------------------------

// A change of what the window shows, once it is on screen, eases over
// from the old content to the new in 0.2 s: a picture of the old fades out
// above the new, which is in place (and takes clicks) at once. Before the
// first show there is nothing to ease from.
void RootView::render()
{
    QWidget* const before = currentWidget();
    QPixmap picture;
    // The picture has to be taken before the page changes. Asking first which page comes next
    // saves the grab when the page stays the same.
    if (before && isVisible() && !Motion::reduceMotion() && nextPage() != before)
        picture = before->grab();
    renderPage();
    // Tested once more after the change, since the first test was a forecast.
    if (!picture.isNull() && currentWidget() != before)
        easeFrom(picture);
    updatePromptReadiness();
}

QWidget* RootView::nextPage() const
{
    // Foretells the choice of renderPage without building anything, so both have to test the cases
    // in the same order. For a guest the sign-in page may not exist yet; the null then differs
    // from the current page, and the change eases.
    const root_view::Kind kind = session_.state().kind();
    if (kind == root_view::Kind::loading)
        return loading_;
    if (kind == root_view::Kind::guest)
        return signIn_;
    if (matches())
        return mainHost_;
    return storeFailure_ ? failure_ : loading_;
}

void RootView::easeFrom(const QPixmap& picture)
{
    // A child of the stack but not one of its pages, so it is sized by hand and raised above the
    // current page.
    auto* old = new QLabel(this);
    old->setObjectName(QStringLiteral("root.ease"));
    old->setPixmap(picture);
    old->setGeometry(rect());
    old->show();
    old->raise();
    Fade::outAndDelete(old, root_view::easeDuration, QEasingCurve::InOutQuad);
}

void RootView::renderPage()
{
    // The screen shown next measures its first text. Were the font
    // configuration the start reads aside not in by then, Qt would read all
    // of it once more on this thread, beside the read under way (and drop
    // one of the two): waiting for the rest of that read costs less.
    FontConfiguration::awaitLoaded();
    const root_view::Kind kind = session_.state().kind();
    if (kind == root_view::Kind::loading) {
        setCurrentWidget(loading_);
    } else if (kind == root_view::Kind::guest) {
        // Kept while the guest state lasts, so that rendering again does not lose what was typed.
        if (!signIn_) {
            signIn_ = parts_.signIn(true, session_);
            addWidget(signIn_);
        }
        setCurrentWidget(signIn_);
    } else if (matches()) {
        showMainWindow();
    } else if (storeFailure_) {
        failureText_->setText(*storeFailure_);
        setCurrentWidget(failure_);
    } else {
        setCurrentWidget(loading_);
    }
    // Sign-in is built afresh for each time the user is signed out.
    if (signIn_ && currentWidget() != signIn_) {
        removeWidget(signIn_);
        // The sign-in view may be what caused this change and still be running its own code, so it
        // is not deleted on the spot.
        signIn_->deleteLater();
        signIn_ = nullptr;
    }
}

void RootView::showMainWindow()
{
    if (!main_) {
        // Called only when matches() holds, which guarantees both the user and the data
        // dereferenced here.
        main_ = parts_.mainWindow(*session_.state().user(), *data_, preferences_, session_);
        mainHost_->layout()->addWidget(main_);
        // The main window's start-up work waits until nothing stands in front of it.
        if (auto* tabs = qobject_cast<MainTabView*>(main_)) {
            // The signal reports changes, so the present value is handed over first.
            tabs->setScreenFree(promptReady_);
            connect(this, &RootView::analyticsPromptReadyChanged, tabs, &MainTabView::setScreenFree);
        }
        // Tied to this main window: dropping it cancels the task, and the next window starts its
        // own.
        tasks_->start(QStringLiteral("mainWindow"), [this, data = QPointer<AppData>(data_.get())](TaskGuard guard) {
            return mainWindowTask(QPointer<RootView>(this), data, guard);
        });
    }
    setCurrentWidget(mainHost_);
}

void RootView::dropMainWindow()
{
    tasks_->cancel(QStringLiteral("mainWindow"));
    if (!main_)
        return;
    QWidget* old = main_;
    // The member is cleared before the widget is deleted, so code that runs during the deletion
    // finds no main window rather than one half gone.
    main_ = nullptr;
    mainHost_->layout()->removeWidget(old);
    // At once and not later: setData goes on to destroy the data this widget shows.
    delete old;
}

void RootView::rebuildMainWindow()
{
    // A new revision of the preferences is a new main window: its tasks
    // start again.
    if (!main_)
        return;
    dropMainWindow();
    // The host page stays current, so the new window replaces the old one without easing.
    render();
}

// ---- Onboarding coordination -----------------------------------------------------

QCoro::Task<> RootView::mainWindowTask(QPointer<RootView> self, QPointer<AppData> data, TaskGuard guard)
{
    if (!data)
        co_return;
    // Guest mode has no onboarding to ask the service for, so the check counts as done.
    if (data->isLocal()) {
        self->setOnboardingChecked(true);
        co_return;
    }
    if (self->session_.savedLocalUser() && !self->session_.localTransferDeferred()) {
        // Offered here once in the life of this window. After sign-in from the sheet the closing
        // handler makes the offer, which avoids two.
        if (!self->signingInFromLocal_ && !self->offeredLocalTransfer_) {
            self->offeredLocalTransfer_ = true;
            self->session_.setShowsLocalTransfer(true);
        }
        // Leaves the check open on purpose: it is made up for when the transfer sheet closes.
        co_return;
    }
    co_await checkOnboarding(self);
    if (!self || !data || !guard)
        co_return;
    co_await data->refreshReentry();
    // While waiting, the account may have changed; its result must not count as the check of the
    // new one.
    if (!self || !guard || self->data_.get() != data)
        co_return;
    // Last of all, so that prompts stay back until the onboarding and the re-entry are both known.
    self->setOnboardingChecked(true);
}

QCoro::Task<> RootView::checkOnboarding(QPointer<RootView> self)
{
    if (!self || !self->data_)
        co_return;
    const QPointer<AppData> data(self->data_.get());
    const std::optional<OnboardingFlowState> flow = co_await data->loadOnboardingFlow();
    if (!self)
        co_return;
    // A flow this program can show takes precedence. The plain list of steps further down is the
    // fallback for an absent or incompatible flow.
    if (flow && flow->compatible) {
        if (self->data_.get() != data)
            co_return;
        // Closes a list of steps that may still be shown, so that the two kinds of onboarding do
        // not stand together.
        self->setOnboardingSteps({});
        const AppRouter& router = data->router();
        // The flow opens only over an idle window: with no pending step, a link to follow, an open
        // route, quick add or another sheet, it is left closed.
        const bool busy = !flow->firstPending() || self->destinationReceived_ || PushCenter::shared().pendingLink()
            || !router.currentPath().isEmpty() || router.topRoute() || router.showsQuickAdd()
            || self->session_.showsSignIn() || self->session_.showsLocalTransfer();
        if (!busy)
            self->setFlowPresentation(FlowPresentation{*flow, QStringLiteral("start")});
        co_return;
    }
    const ZazorClient client = self->session_.client();
    std::optional<OnboardingState> state;
    try {
        state = co_await client.onboarding();
    } catch (const std::exception& error) {
        root_view::note("onboarding not loaded:", error.what());
    }
    if (!self || !data)
        co_return;
    // The request failed, which is treated as nothing to do rather than as an error to show.
    if (!state) {
        if (self->data_.get() == data)
            self->setOnboardingSteps({});
        co_return;
    }
    if (self->data_.get() != data)
        co_return;
    // Saved before the steps are shown. If the store refuses, a notice says so and the steps do
    // not open.
    if (state->firstSpaceId) {
        try {
            data->store().setFirstSpaceId(state->firstSpaceId);
        } catch (const std::exception& error) {
            data->setNotice(L10n::Storage::saveFailed(StoreFailureText::reason(error)));
            co_return;
        }
    }
    // The list may be empty, which closes the sheet.
    self->setOnboardingSteps(state->pending);
}

QCoro::Task<> RootView::checkAfterTransfer(QPointer<RootView> self)
{
    // Makes up for the check that the main-window task skipped. The mark is set afterwards
    // whatever the service answered, or prompts would wait without end.
    co_await checkOnboarding(self);
    if (self)
        self->setOnboardingChecked(true);
}

QCoro::Task<> RootView::resume(QPointer<RootView> self, QPointer<AppData> data, QStringList steps)
{
    if (!data)
        co_return;
    const std::optional<OnboardingFlowState> flow = co_await data->loadOnboardingFlow();
    if (!self)
        co_return;
    // Resuming uses the "later" phase, so closing this sheet records no decision. Without a usable
    // flow the given steps are shown, if there are some.
    if (flow && flow->compatible)
        self->setFlowPresentation(FlowPresentation{*flow, QStringLiteral("later")});
    else if (!steps.isEmpty())
        self->setOnboardingSteps(steps);
}

QCoro::Task<> RootView::refreshReentry(QPointer<AppData> data)
{
    if (data)
        co_await data->refreshReentry();
}

QCoro::Task<> RootView::recordDeferred(QPointer<AppData> data, OnboardingFlowState flow)
{
    // The first pending step stands for the flow that was put off. Its revision goes along with
    // the decision.
    const std::optional<OnboardingFlowStep> step = flow.firstPending();
    if (!data || !step)
        co_return;
    try {
        co_await data->recordOnboardingDecision(*step, QStringLiteral("deferred"), flow.revision);
    } catch (const std::exception& error) {
        root_view::note("onboarding step not recorded:", error.what());
    }
}

void RootView::followData()
{
    if (data_ && data_->resumedOnboarding()) {
        // Copied first and cleared before the flow is resumed: clearing may report a change and
        // lead back here, where the request must then be gone.
        const QStringList steps = *data_->resumedOnboarding();
        data_->setResumedOnboarding(std::nullopt);
        resume(QPointer<RootView>(this), QPointer<AppData>(data_.get()), steps);
    }
    updatePromptReadiness();
}

void RootView::pendingLinkChanged()
{
    // The signal also comes when a link has been dealt with; there is nothing to do then.
    if (!PushCenter::shared().pendingLink())
        return;
    // Outlives the link itself, so that an onboarding check finishing later still knows that the
    // person was on the way somewhere.
    destinationReceived_ = true;
    setFlowPresentation(std::nullopt);
}

void RootView::transferShownChanged()
{
    // The sheet has closed and an account is in use, whether the data was moved or not: now the
    // onboarding is checked.
    if (!session_.showsLocalTransfer() && !session_.isLocal())
        checkAfterTransfer(QPointer<RootView>(this));
    updatePromptReadiness();
}

void RootView::signInClosed()
{
    signingInFromLocal_ = false;
    // Sign-in went through and a local workspace is still saved, so its transfer is offered. After
    // Cancel the session is not signed in and nothing follows.
    if (session_.state().kind() == root_view::Kind::signedIn && session_.savedLocalUser())
        session_.setShowsLocalTransfer(true);
    updatePromptReadiness();
}

// ---- Sheets ----------------------------------------------------------------------

void RootView::installSheets()
{
    signInSheet_ = new SheetHost(this);
    signInSheet_->bind(
        &session_, &Session::showsSignInChanged,
        [this] { return session_.showsSignIn() ? QStringLiteral("signIn") : QString(); },
        NativeLayout::sheet([this] { return root_view::signInSheet(parts_.signIn(false, session_), session_); }),
        [this] { session_.setShowsSignIn(false); });
    signInSheet_->setOnDismiss([this](const QString&) { signInClosed(); });

    transferSheet_ = new SheetHost(this);
    // Closing by hand only clears the flag; the signal of the session then runs
    // presentTransferSheet, which takes the sheet down.
    transferSheet_->setWriteBack([this] { session_.setShowsLocalTransfer(false); });
    connect(&session_, &Session::showsLocalTransferChanged, this, &RootView::presentTransferSheet);
    // The flag may have been set before the connection was made, so it is read once here.
    presentTransferSheet();

    onboardingSheet_ = new SheetHost(this);
    onboardingSheet_->setWriteBack([this] { setOnboardingSteps({}); });
    onboardingSheet_->setOnDismiss([this](const QString&) { refreshReentry(QPointer<AppData>(data_.get())); });

    flowSheet_ = new SheetHost(this);
    flowSheet_->setWriteBack([this] {
        // Closing a first-run flow with a step still pending counts as putting it off. This has to
        // come before the next line, which clears the presentation it reads. A flow that finishes
        // clears the presentation through its own callback and does not pass here.
        if (flowPresentation_ && flowPresentation_->flow.firstPending() && flowPresentation_->phase == QLatin1String("start"))
            recordDeferred(QPointer<AppData>(data_.get()), flowPresentation_->flow);
        setFlowPresentation(std::nullopt);
    });
    flowSheet_->setOnDismiss([this](const QString&) { refreshReentry(QPointer<AppData>(data_.get())); });
}

void RootView::presentTransferSheet()
{
    if (!session_.showsLocalTransfer()) {
        transferSheet_->present(QString(), {});
        return;
    }
    // The content follows the application state: the move is offered only
    // once the account's own state stands, and the sheet is empty before.
    const std::optional<AuthUser> localUser = session_.savedLocalUser();
    const std::optional<AuthUser> account = session_.user();
    // Needs the data of the signed-in account, not the guest's, besides both users. Until then the
    // sheet stands without content.
    const bool ready = data_ && !data_->isLocal() && localUser && account;
    // The id tells the waiting sheet from the filled one: "localTransfer" first, then
    // "localTransfer:u1" when the data of account u1 is there.
    transferSheet_->present(ready ? QStringLiteral("localTransfer:") + data_->userId() : QStringLiteral("localTransfer"),
                            NativeLayout::sheet([this, ready, localUser, account]() -> QWidget* {
                                // The data is tested again because this function runs when the
                                // sheet is built, not when it was captured.
                                if (ready && data_)
                                    return parts_.localTransfer(*localUser, *account, *data_, session_);
                                return new QWidget;
                            }));
}

void RootView::setOnboardingSteps(const QStringList& steps)
{
    onboardingSteps_ = steps;
    if (steps.isEmpty() || !data_) {
        onboardingSheet_->present(QString(), {});
    } else {
        // The steps are part of the id: name and avatar give "onboarding:name,avatar", so another
        // list is another sheet.
        onboardingSheet_->present(QStringLiteral("onboarding:") + steps.join(QLatin1Char(',')),
                                  // Escape and the close button close it too: the write-back
                                  // empties the steps and the re-entry is read again.
                                  NativeLayout::sheet([this, steps] {
                                      return parts_.onboarding(steps, [this] { setOnboardingSteps({}); }, *data_, session_);
                                  }));
    }
    updatePromptReadiness();
}

void RootView::setFlowPresentation(const std::optional<FlowPresentation>& flow)
{
    flowPresentation_ = flow;
    if (!flow || !data_) {
        flowSheet_->present(QString(), {});
    } else {
        // The flow is copied into the function, since the member may be cleared while the sheet
        // still exists.
        flowSheet_->present(QStringLiteral("flow:") + flow->phase, NativeLayout::sheet([this, flow = *flow] {
                                return parts_.onboardingFlow(flow.phase, flow.flow,
                                                             [this] { setFlowPresentation(std::nullopt); }, *data_,
                                                             session_);
                            }));
    }
    updatePromptReadiness();
}

// ---- State ---------------------------------------------------------------------

void RootView::setStoreFailure(const std::optional<QString>& failure)
{
    // Only stores the text. The caller renders afterwards, or the failure page would not appear or
    // go.
    storeFailure_ = failure;
}

void RootView::setOnboardingChecked(bool checked)
{
    onboardingChecked_ = checked;
    updatePromptReadiness();
}

bool RootView::analyticsPromptReady() const
{
    // The answer is yes only with the onboarding checked, the data open and no sheet of this
    // window wanted. The router is read afterwards because it belongs to the data.
    if (!onboardingChecked_ || !onboardingSteps_.isEmpty() || flowPresentation_ || session_.showsLocalTransfer()
        || session_.showsSignIn() || !data_)
        return false;
    const AppRouter& router = data_->router();
    return !router.showsQuickAdd() && !router.showsSearch() && !router.topRoute();
}

bool RootView::analyticsPromptReady(const QWidget* widget)
{
    // Climbs from the widget through its parents to the window it sits in. A widget outside such a
    // window, or null, gets no.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (const auto* root = qobject_cast<const RootView*>(at))
            return root->analyticsPromptReady();
    }
    return false;
}

void RootView::updatePromptReadiness()
{
    // Worked out afresh from the whole state, so whatever changes one of its inputs calls this and
    // need not know the others.
    const bool ready = analyticsPromptReady();
    if (ready == promptReady_)
        return;
    // Stored before the signal, so that a listener leading back here compares with the new value
    // and the same change is not announced twice.
    promptReady_ = ready;
    Q_EMIT analyticsPromptReadyChanged(ready);
}
