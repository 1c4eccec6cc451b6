/*
 * Builds, feeds and takes down the shared state of one account or guest. The constructor fills the
 * gaps of the environment, opens the database, puts a guest's client on the on-device transport,
 * and only then makes the engine and feature models that take this client. From then on
 * process-wide hooks and the network monitor call in, mostly to start a sync. Most setters go
 * through assign(), which announces real changes only, while the revision counters announce each
 * raise. Changes of the voice inbox all end in setVoiceInbox(), which also saves the queue.
 */
#include "DozudOru/app/AppData.h"

#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/StoreGuestWorkspace.h"
#include "DozudOru/app/StoreSyncEngine.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/app/shims/WatchPhoneBridge.h"
#include "DozudOru/finance/FinanceAutoBridge.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/models/ModelDownloads.h"
#include "DozudOru/models/SpeechModelStore.h"
#include "DozudOru/settings/ReminderScheduler.h"
#include "DozudOru/voice/VoiceInbox.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "l10n/engine/L10n.h"
#include "api/client/Json.h"
#include "l10n/generated/Guest.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/clock/SystemClock.h"
#include "platform/network/NetworkMedium.h"
#include "platform/network/SystemNetworkMonitor.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QUuid>

namespace app_data {

// The downloads of model files: their own transport, the application's
// models folder (made at the first download) and the link in use,
// followed as it changes.
std::unique_ptr<ModelDownloads> makeModelDownloads(QSettings& defaults, QObject* owner)
{
    ModelDownloads::Environment environment;
    environment.defaults = &defaults;
    environment.network = DozudOruApp::makeNetworkTransport(owner);
    // Asked for when the downloads call it, not here. A failure to get the folder becomes none
    // instead of an exception inside the downloads.
    environment.folder = []() -> std::optional<QString> {
        try {
            return DeviceModels::folder();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    auto downloads = std::make_unique<ModelDownloads>(std::move(environment));
    // The system's network information loads a plugin. The link matters
    // only under "Wi-Fi only": then it is read before the downloads resume,
    // else once the first window is on screen.
    const auto follow = [held = downloads.get()] {
        held->setMedium(NetworkMedia::current());
        NetworkMedia::watch(held, [held](NetworkMedium medium) { held->setMedium(medium); });
    };
    if (downloads->wifiOnly()) {
        follow();
    } else {
        // Its libraries are loaded on a worker first.
        AfterFirstPaint::later(downloads.get(),
                               [held = downloads.get(), follow] { NetworkMedia::whenPrepared(held, follow); });
    }
    return downloads;
}

Q_LOGGING_CATEGORY(log, "app.zazor.client.state")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

// The limits an account has until the service tells others.
ItemLimits savedLimits(QSettings& defaults, const QString& userId)
{
    // Kept per account. A missing or empty entry and one that cannot be decoded both fall through
    // to the defaults below, so damaged settings never stop the construction.
    const QByteArray saved = defaults.value(QStringLiteral("item-limits.") + userId).toByteArray();
    try {
        if (!saved.isEmpty())
            return JsonReader::decode<ItemLimits>(saved);
    } catch (const std::exception&) {
    }
    return ItemLimits{50, 2000};
}

}  // namespace app_data

AppDataEnvironment AppDataEnvironment::completed() const
{
    // Works on a copy, so the caller's environment keeps its gaps. What the caller did set is left
    // alone.
    AppDataEnvironment environment = *this;
    if (!environment.clock)
        environment.clock = &SystemClock::shared();
    if (!environment.notifications)
        environment.notifications = &PushCenter::shared().notificationCenter();
    if (!environment.defaults)
        environment.defaults = &UserDefaults::standard();
    if (!environment.makeNetworkMonitor)
        environment.makeNetworkMonitor = [] { return std::make_unique<SystemNetworkMonitor>(); };
    if (!environment.makeEngine) {
        // The pointer is captured by value because the factory outlives this function's local
        // environment. The clock has to be filled in above before either factory captures it.
        Clock* clock = environment.clock;
        environment.makeEngine = [clock](LocalStore& store, const ZazorClient& client) {
            // A guest's workspace is read again in full at most once a day.
            return std::make_unique<StoreSyncEngine>(store, client, 86400, *clock);
        };
    }
    if (!environment.makeWorkspace) {
        Clock* clock = environment.clock;
        environment.makeWorkspace = [clock](LocalStore& store, const AuthUser& user) {
            // Every action of the guest is an analytics event of its own.
            const auto onAction = [](const QString& action) {
                AppAnalytics::event(QStringLiteral("guest:action"), {{QStringLiteral("action"), action}});
            };
            // The name of the personal space is looked up when the workspace is made, in the
            // language in use at that moment.
            return std::make_unique<StoreGuestWorkspace>(store, user, L10n::Guest::personalSpace(), onAction, *clock);
        };
    }
    return environment;
}

// Members are initialised in the order of their declaration: environment_ is completed before the
// downloads and model stores use its defaults. `userId` is moved from at once, so everything after
// it must read userId_.
AppData::AppData(QString userId, ZazorClient client, std::optional<AuthUser> localUser, Environment environment,
                 QObject* parent)
    : QObject(parent),
      userId_(std::move(userId)),
      environment_(environment.completed()),
      publicClient_(client),
      isLocal_(localUser.has_value()),
      client_(client),
      modelDownloads_(app_data::makeModelDownloads(*environment_.defaults, this)),
      deviceModels_(std::make_unique<DeviceModelStore>(*environment_.defaults)),
      speechModels_(std::make_unique<SpeechModelStore>(*environment_.defaults)),
      macAgent_(std::make_unique<MacAgentStore>(userId_, *environment_.defaults))
{
    QSettings& defaults = *environment_.defaults;
    // Both stores share one ModelDownloads. It is declared before them in the class and is
    // therefore destroyed after them.
    deviceModels_->attachDownloads(*modelDownloads_);
    speechModels_->attachDownloads(*modelDownloads_);
    itemLimits_ = app_data::savedLimits(defaults, userId_);
    voiceInbox_ = VoiceInbox::load(userId_, defaults);

    store_ = LocalStore::open(LocalStore::databaseURL(userId_));
    if (localUser) {
        localWorkspace_ = environment_.makeWorkspace(*store_, *localUser);
        // Replaced before the engine and the models below receive client_; made earlier, they
        // would hold the online client for a guest. publicClient_ keeps the online one.
        client_ = client.onDevice(localWorkspace_->transport());
    }

    notice_ = store_->meta(QStringLiteral("syncLastRejection"));
    // Unlike the rejection below, this text is not deleted here, so the next start finds it again
    // unless it was removed in the meantime.
    recoveredText_ = store_->meta(QStringLiteral("rejectedText"));
    // Shown once: a store that cannot delete it ends the construction.
    store_->setMeta(QStringLiteral("syncLastRejection"), std::nullopt);

    engine_ = environment_.makeEngine(*store_, client_);
    router_ = std::make_unique<AppRouter>(*store_);
    habits_ = std::make_unique<HabitsModel>(
        client_, !isLocal_, HabitsModel::Services{environment_.notifications, environment_.clock, {}});
    goals_ = std::make_unique<GoalsModel>(client_, !isLocal_);
    finance_ = std::make_unique<FinanceModel>(client_, store_.get(), userId_, environment_.clock, !isLocal_);
    if (!isLocal_) {
        // The list kept by an earlier loadModules() lets financeEnabled() answer before the
        // service does. One that cannot be decoded leaves the modules empty until the next load.
        if (const std::optional<QString> stored = store_->meta(QStringLiteral("me.modules"))) {
            try {
                modules_ = QStringList(JsonReader::decode<QList<QString>>(stored->toUtf8()));
            } catch (const std::exception&) {
            }
        }
    }

    reminders_ = std::make_unique<ReminderScheduler>(*store_, userId_, *environment_.notifications,
                                                     *environment_.clock);
    QPointer<AppData> self(this);
    reminders_->onScheduled = [self](std::optional<QDateTime> until) {
        if (!self)
            return;
        self->assign(self->localScheduledUntil_, until);
        self->registerDevice();
    };
    habits_->onChange = [self] {
        if (self)
            self->scheduleWidgetSnapshot();
    };
    // Planning the reminders reads the store and asks the notification
    // service (over the session bus) for its permission: nothing of it is
    // on screen, so a start plans them once its window is.
    if (AfterFirstPaint::isWaiting())
        AfterFirstPaint::later(this, [this] { reminders_->start(); });
    else
        reminders_->start();
    // Passes a guarded pointer rather than `this`, since the coroutine waits across days and may
    // outlast the object.
    followDays(self);
    installHooks();
    if (!isLocal_)
        PushCenter::shared().registerForRemoteNotifications();

    network_ = environment_.makeNetworkMonitor();
    // Connected before the start, so that a path reported during start() is not missed.
    connect(network_.get(), &NetworkMonitor::pathUpdated, this, &AppData::onNetworkPath);
    network_->start();
}

AppData::~AppData()
{
    // Comes first, while the store and the models still exist. QPointers to this object are
    // cleared only by the QObject destructor, after this body has run, so the guards in the
    // callbacks do not yet hold them back here; the listener and the monitor are stopped
    // explicitly.
    flushWidgetSnapshot();
    stopRealtime();
    if (network_)
        network_->cancel();
    // Models hold references to the store: they go before it.
    reminders_.reset();
    finance_.reset();
    router_.reset();
    engine_.reset();
    localWorkspace_.reset();
}

void AppData::installHooks()
{
    // The hooks sit on shared objects that can outlive this one, hence the guard: once the object
    // is gone they do nothing. None of them reads `self` after its co_await, when the closure or
    // the object may no longer exist.
    const QPointer<AppData> self(this);
    PushCenter::shared().setOnSilentPush([self]() -> QCoro::Task<> {
        if (self)
            co_await self->sync();
    });
    WatchPhoneBridge::shared().onPending = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        const std::optional<WidgetSnapshot> snapshot = WidgetSnapshot::read(WidgetShared::folder());
        // Without a snapshot, or with one that belongs to another account, the call does not start
        // a sync.
        if (snapshot && snapshot->accountId == self->userId_)
            co_await self->sync();
    };
    FinanceAutoBridge::shared().onPending = [self]() -> QCoro::Task<> {
        if (self)
            co_await self->finance_->importAndLoad();
    };
}

void AppData::onNetworkPath(bool satisfied)
{
    setHasNetwork(satisfied);
    // A satisfied path alone is no reason to sync: when the monitor reports one twice in a row
    // while isDisconnected_ is false, nothing starts. The sync is not waited for.
    if (satisfied && isDisconnected_)
        sync();
}

QDateTime AppData::now() const
{
    return environment_.clock->now();
}

std::chrono::milliseconds AppData::monotonic() const
{
    return environment_.clock->monotonic();
}

AppPreferences* AppData::preferences() const
{
    // Not owned, and null before the first set or once the preferences object has been destroyed.
    // That destruction emits no changed().
    return preferences_;
}

void AppData::setPreferences(AppPreferences* preferences)
{
    if (preferences_ == preferences)
        return;
    preferences_ = preferences;
    Q_EMIT changed();
}

void AppData::setOnboardingFlow(const std::optional<OnboardingFlowState>& flow)
{
    assign(onboardingFlow_, flow);
}

void AppData::setSyncState(const SyncState& state)
{
    // changed() goes out first, then the specific signal. Two failed states with different
    // messages count as different, so a new message is announced too.
    if (assign(syncState_, state))
        Q_EMIT syncStateChanged();
}

void AppData::setDisconnected(bool disconnected)
{
    assign(isDisconnected_, disconnected);
}

void AppData::setHasNetwork(bool hasNetwork)
{
    assign(hasNetwork_, hasNetwork);
}

void AppData::setNotice(const std::optional<QString>& notice)
{
    // Setting the text already shown emits nothing; the same notice is announced again only after
    // it was cleared or replaced.
    if (assign(notice_, notice))
        Q_EMIT noticeChanged();
}

void AppData::setRecoveredText(const std::optional<QString>& text)
{
    assign(recoveredText_, text);
}

void AppData::setModules(const QStringList& modules)
{
    // The comparison minds the order: the same modules in another order count as a change.
    if (assign(modules_, modules))
        Q_EMIT modulesChanged();
}

void AppData::setReentrySteps(const QStringList& steps)
{
    assign(reentrySteps_, steps);
}

void AppData::setReentryHidden(bool hidden)
{
    assign(reentryHidden_, hidden);
}

void AppData::setResumedOnboarding(const std::optional<QStringList>& steps)
{
    assign(resumedOnboarding_, steps);
}

void AppData::setGoogleCalendarFailed(bool failed)
{
    assign(googleCalendarFailed_, failed);
}

void AppData::setTalkEnabled(bool enabled)
{
    if (assign(talkEnabled_, enabled))
        Q_EMIT talkEnabledChanged();
}

void AppData::setTalkUnread(qint64 unread)
{
    assign(talkUnread_, unread);
}

void AppData::raise(Revision which)
{
    // A missing counter starts at 0, as revision() reports it, so the first raise gives 1. There
    // is no comparison here: each call emits both signals.
    revisions_[which] += 1;
    Q_EMIT revisionChanged(which);
    Q_EMIT changed();
}

void AppData::raiseRoomRevision(const QString& spaceId)
{
    roomRevision_[spaceId] += 1;
    Q_EMIT roomRevisionChanged(spaceId);
    Q_EMIT changed();
}

bool AppData::financeEnabled() const
{
    // A guest gets false even if the list holds "finance".
    return !isLocal_ && modules_.contains(QStringLiteral("finance"));
}

QCoro::Task<> AppData::loadModules()
{
    if (isLocal_)
        co_return;
    QPointer<AppData> self(this);
    // The copy lives in the coroutine's frame, so the request does not depend on client_ if this
    // object is destroyed while it runs. After the wait, members may be touched only once `self`
    // has been checked.
    const ZazorClient client = client_;
    QStringList modules;
    try {
        modules = co_await client.myModules();
    } catch (const std::exception& error) {
        app_data::note("modules not loaded:", error.what());
        // On a failed request the modules in memory and the stored list both stay as they were.
        co_return;
    }
    if (!self)
        co_return;
    // Published before it is stored: a store failure costs only the copy for the next start, and
    // the finance recording below is still updated.
    setModules(modules);
    try {
        store_->setMeta(QStringLiteral("me.modules"),
                        QString::fromUtf8(JsonWriter::serialize(QList<QString>(modules))));
    } catch (const std::exception& error) {
        app_data::note("modules not kept:", error.what());
    }
    // The automatic recording follows the module: this flips only whether
    // it records, keeping the settings the finance model published.
    FinanceAutoStore::publish(userId_, L10n::locale(), modules.contains(QStringLiteral("finance")), std::nullopt,
                              WidgetShared::folder());
}

// ---- Voice inbox ----

void AppData::setVoiceInbox(const QList<VoiceInboxEntry>& queue)
{
    if (assign(voiceInbox_, queue))
        Q_EMIT voiceInboxChanged();
    // Runs even when the queue was equal and nothing was emitted. It writes voiceInbox_, not
    // `queue`: a listener that set another queue during the signal has already replaced the
    // member, and saving the argument would bring the older one back.
    VoiceInbox::save(voiceInbox_, userId_, *environment_.defaults);
    if (voiceInbox_.isEmpty())
        VoiceInbox::clearNotifications(*environment_.notifications);
}

QList<VoiceInboxEntry> AppData::voiceReady() const
{
    QList<VoiceInboxEntry> ready;
    for (const VoiceInboxEntry& entry : voiceInbox_) {
        if (entry.state() == VoiceInboxEntry::State::ready)
            ready.append(entry);
    }
    return ready;
}

QList<VoiceInboxEntry> AppData::voiceFailed() const
{
    QList<VoiceInboxEntry> failed;
    for (const VoiceInboxEntry& entry : voiceInbox_) {
        if (entry.state() == VoiceInboxEntry::State::failed)
            failed.append(entry);
    }
    return failed;
}

void AppData::retryFailedVoice(const std::optional<QList<QUuid>>& ids)
{
    // Edited as a copy. Changed in place, voiceInbox_ would already equal the new queue, and
    // assign() would emit nothing.
    QList<VoiceInboxEntry> queue = voiceInbox_;
    bool changed = false;
    for (VoiceInboxEntry& entry : queue) {
        // No list means all failed entries, an empty list means none. With a ready entry and
        // failed entries A and B, a list of A alone sets only A back to parsing.
        if (entry.state() != VoiceInboxEntry::State::failed || (ids && !ids->contains(entry.id())))
            continue;
        entry.setState(VoiceInboxEntry::State::parsing);
        changed = true;
    }
    // One change of the queue, stored once, however many entries return.
    if (changed)
        setVoiceInbox(queue);
}

void AppData::discardFailedVoice()
{
    QList<VoiceInboxEntry> kept;
    for (const VoiceInboxEntry& entry : voiceInbox_) {
        if (entry.state() != VoiceInboxEntry::State::failed)
            kept.append(entry);
    }
    // If all entries had failed, the queue becomes empty and its notifications are cleared as
    // well. With no failed entry the same queue is merely saved again.
    setVoiceInbox(kept);
}

QString AppData::newMutationId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString AppData::newStepId()
{
    // The cut keeps eight hex digits, the hyphen and three more digits, as in "1b4e28ba-2fa". That
    // leaves eleven digits, or 44 bits, to tell steps apart, far fewer than a whole UUID.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().left(12);
}
