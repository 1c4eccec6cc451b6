#pragma once

#include "DozudOru/app/AppSyncEngine.h"
#include "DozudOru/app/GuestWorkspace.h"
#include "DozudOru/voice/VoiceInboxEntry.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "api/account/DeviceRegistration.h"
#include "api/account/OnboardingFlowState.h"
#include "api/client/ZazorClient.h"
#include "api/items/ItemLimits.h"
#include "api/items/SyncMutationsFields.h"
#include "api/records/AuthUser.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/ItemPlace.h"
#include "api/records/ItemType.h"
#include "api/records/Recurrence.h"
#include "api/records/Space.h"
#include "platform/async/SharedOutcome.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace AssistantApply {
struct EditPlan;
}
namespace LocalAssistant {
struct Context;
}
namespace SyncMutations {
struct NewItem;
}
class AppPreferences;
class AppRouter;
class Clock;
class DeviceModelStore;
class SpeechModelStore;
class ModelDownloads;
class FinanceModel;
class GoalsModel;
class HabitsModel;
class LocalStore;
class MacAgentStore;
class NetworkMonitor;
class NotificationCenter;
class QSettings;
class RealtimeSignalStream;
class ReminderScheduler;
struct RealtimeSignal;

// The platform layers and the store's services an application state runs
// on; the application's own for what is left unset.
struct AppDataEnvironment {
    Clock* clock = nullptr;
    NotificationCenter* notifications = nullptr;
    QSettings* defaults = nullptr;
    std::function<std::unique_ptr<NetworkMonitor>()> makeNetworkMonitor;
    std::function<std::unique_ptr<AppSyncEngine>(LocalStore&, const ZazorClient&)> makeEngine;
    std::function<std::unique_ptr<GuestWorkspace>(LocalStore&, const AuthUser&)> makeWorkspace;

    // This environment with the application's layers where it has none.
    AppDataEnvironment completed() const;
};

// The application's state for one signed-in account or for the guest
// workspace on this computer. It owns the account's local database, its sync
// engine, its router and feature models, the online client and the client
// every screen uses (the on-device one for a guest), and the state several
// screens share: the sync state, a one-line notice, the item limits, the
// voice inbox and the revision counters by which a change of a domain on
// the service reaches every screen that shows it.
//
// Items and steps are changed only through it, offline first: the change is
// stored at once (in the outbox for an account, in the guest workspace for a
// guest), the widgets are refreshed and a background synchronisation starts.
// No edit throws: a refused or failed one sets `notice`.
//
// Main thread only. Setters notify only on a real change.
class AppData : public QObject {
    Q_OBJECT
public:
    class SyncState {
    public:
        enum class Kind { idle, syncing, offline, failed };

        static SyncState idle() { return SyncState(Kind::idle); }
        static SyncState syncing() { return SyncState(Kind::syncing); }
        static SyncState offline() { return SyncState(Kind::offline); }
        static SyncState failed(QString message) { return SyncState(Kind::failed, std::move(message)); }

        Kind kind() const { return kind_; }
        // The service's message of a failed run.
        const QString& message() const { return message_; }
        bool operator==(const SyncState&) const = default;

    private:
        explicit SyncState(Kind kind, QString message = {}) : kind_(kind), message_(std::move(message)) {}
        Kind kind_;
        QString message_;
    };

    // Counters a screen watches to reload a domain; raised by one.
    enum class Revision { presence, energy, circles, calendar, googleCalendar, talk, call };

    using Environment = AppDataEnvironment;

    // Opens the account's database (the guest's with `localUser`) and builds
    // everything; throws the store's or the guest workspace's error, leaving
    // no hook, task or monitor behind.
    AppData(QString userId, ZazorClient client, std::optional<AuthUser> localUser, Environment environment = {},
            QObject* parent = nullptr);
    ~AppData() override;

    // ---- Fixed members ----
    const QString& userId() const { return userId_; }
    const ZazorClient& publicClient() const { return publicClient_; }
    const ZazorClient& client() const { return client_; }
    bool isLocal() const { return isLocal_; }
    GuestWorkspace* localWorkspace() const { return localWorkspace_.get(); }
    LocalStore& store() const { return *store_; }
    AppSyncEngine& engine() const { return *engine_; }
    AppRouter& router() const { return *router_; }
    HabitsModel& habits() const { return *habits_; }
    GoalsModel& goals() const { return *goals_; }
    FinanceModel& finance() const { return *finance_; }
    ReminderScheduler& reminders() const { return *reminders_; }
    DeviceModelStore& deviceModels() const { return *deviceModels_; }
    // The speech model this computer recognises with.
    SpeechModelStore& speechModels() const { return *speechModels_; }
    MacAgentStore& macAgent() const { return *macAgent_; }
    Clock& clock() const { return *environment_.clock; }

    // ---- Observed members ----
    const QSet<QString>& ticking() const { return ticking_; }
    AppPreferences* preferences() const;
    void setPreferences(AppPreferences* preferences);
    const std::optional<OnboardingFlowState>& onboardingFlow() const { return onboardingFlow_; }
    void setOnboardingFlow(const std::optional<OnboardingFlowState>& flow);
    const SyncState& syncState() const { return syncState_; }
    bool isDisconnected() const { return isDisconnected_; }
    bool hasNetwork() const { return hasNetwork_; }
    const std::optional<QString>& notice() const { return notice_; }
    void setNotice(const std::optional<QString>& notice);
    const std::optional<QString>& recoveredText() const { return recoveredText_; }
    const ItemLimits& itemLimits() const { return itemLimits_; }
    const std::optional<QDateTime>& limitsCheckedAt() const { return limitsCheckedAt_; }
    const QList<VoiceInboxEntry>& voiceInbox() const { return voiceInbox_; }
    // Stores and saves the queue; an empty one also clears its notifications.
    void setVoiceInbox(const QList<VoiceInboxEntry>& queue);
    const QStringList& modules() const { return modules_; }
    void setModules(const QStringList& modules);
    std::chrono::milliseconds retryDelay() const { return retryDelay_; }
    bool hasRetryPending() const { return retryPending_; }
    const std::optional<QDateTime>& aliasesCheckedAt() const { return aliasesCheckedAt_; }
    const std::optional<QDateTime>& localScheduledUntil() const { return localScheduledUntil_; }
    const std::optional<DeviceRegistration>& lastRegistration() const { return lastRegistration_; }
    bool isRegistering() const { return registering_.has_value(); }
    const QStringList& reentrySteps() const { return reentrySteps_; }
    void setReentrySteps(const QStringList& steps);
    bool reentryHidden() const { return reentryHidden_; }
    void setReentryHidden(bool hidden);
    const std::optional<QStringList>& resumedOnboarding() const { return resumedOnboarding_; }
    void setResumedOnboarding(const std::optional<QStringList>& steps);
    bool googleCalendarFailed() const { return googleCalendarFailed_; }
    void setGoogleCalendarFailed(bool failed);
    bool talkEnabled() const { return talkEnabled_; }
    void setTalkEnabled(bool enabled);
    qint64 talkUnread() const { return talkUnread_; }
    void setTalkUnread(qint64 unread);
    bool hasRealtimeSyncPending() const { return realtimeSyncPending_; }

    qint64 revision(Revision which) const { return revisions_.value(which, 0); }
    void raise(Revision which);
    qint64 roomRevision(const QString& spaceId) const { return roomRevision_.value(spaceId, 0); }
    void raiseRoomRevision(const QString& spaceId);

    // False for a guest; otherwise whether the modules hold "finance".
    bool financeEnabled() const;
    // Fetches the account's modules, publishes and keeps them. Never fails.
    QCoro::Task<> loadModules();

    // ---- Voice inbox ----
    QList<VoiceInboxEntry> voiceReady() const;
    QList<VoiceInboxEntry> voiceFailed() const;
    // Sets failed entries (all, or those listed) back to parsing.
    void retryFailedVoice(const std::optional<QList<QUuid>>& ids);
    void discardFailedVoice();

    // ---- Synchronisation ----
    // Brings the device and the service in line; never fails: the outcome
    // is in syncState, notice and the analytics.
    QCoro::Task<> sync();
    // Sets the application's badge (the stored switch when none is given)
    // and rewrites the widget snapshot.
    QCoro::Task<> updateBadge(std::optional<bool> on = std::nullopt);
    // Writes at once a widget snapshot that waits for the end of a burst of
    // changes; nothing when none waits. The destructor does it too.
    void flushWidgetSnapshot();
    // Folds the accounts merged into this one without waiting; throws the
    // check's failure.
    QCoro::Task<> reconcileMergedAccountsNow();
    QCoro::Task<> refreshItemLimits();

    // ---- Item edits ----
    using MutationBuilder = std::function<QByteArray(const QString& mutationId)>;
    // The shared tail of every edit: limit check, store, widgets, sync. True
    // when the edit was stored.
    bool commit(const QString& itemId, const std::optional<Item>& after, const MutationBuilder& body,
                bool deletes = false, std::optional<QString> mutationId = std::nullopt);
    // A task from typed text; the parse result when it found a due date.
    std::optional<DueFromTitle::Result> addTask(const QString& text, const QString& spaceId, bool parseDue);
    // The new item's id when it was stored, else none.
    std::optional<QString> addItem(const QString& spaceId, const QString& title,
                                   const std::optional<QDateTime>& dueAt = std::nullopt,
                                   const std::optional<Recurrence>& recurrence = std::nullopt,
                                   ItemType type = ItemType::task, const std::optional<QDateTime>& startAt = std::nullopt,
                                   const std::optional<ItemPlace>& place = std::nullopt);
    bool update(const Item& item, const SyncMutations::Fields& fields, const std::function<void(ItemDraft&)>& change,
                std::optional<QString> mutationId = std::nullopt);
    bool setCompleted(const Item& item, bool done, std::optional<QString> mutationId = std::nullopt);
    void toggleDone(const Item& item);
    bool showsDone(const Item& item) const;
    // `delete` in the catalogue of edits.
    void delete_(const Item& item);

    // ---- Step edits ----
    bool addStep(const QString& text, const Item& item);
    void updateStep(const ItemStep& step, const Item& item);
    bool renameStep(const QString& stepId, const Item& item, const QString& title);
    bool moveStep(const QString& stepId, const Item& item, const std::optional<QString>& beforeStepId);
    void removeStep(const QString& stepId, const Item& item);

    // ---- Spaces, circles, reminders ----
    void storeSpace(const Space& space, const std::optional<FamilyCircle>& circle = std::nullopt);
    void rescheduleReminders();
    // A guest's copy of the service's on-device model catalogue: fetched
    // without an account and kept under "localDeviceCatalog", from where the
    // guest workspace answers offline. Nothing for an account; a failure
    // keeps the previous copy. Never fails.
    QCoro::Task<> refreshDeviceCatalog();
    // The interface language changed: the desktop widgets' snapshot is
    // written again in it.
    void followLanguage() { scheduleWidgetSnapshot(); }

    // ---- On-device assistant ----
    // Gathers what the on-device assistant answers from besides the items:
    // the spaces that are not private with the people of each, the goals and
    // today's habits (none for a guest). Replaces the stored spaces with the
    // fetched ones and keeps the rest as JSON under the meta key
    // "localAssistantContext". Never fails: a failed step leaves the stored
    // context as it was.
    QCoro::Task<> refreshLocalAssistantContext();
    // The last gathered context narrowed to the spaces stored now and not
    // private (the stored spaces alone without one), with every stored item
    // as its tasks. Never fails.
    LocalAssistant::Context localAssistantContext() const;

    // ---- Assistant results ----
    // The notice text of a step-limit problem.
    static QString limitMessage(const ItemLimits::Issue& issue);
    // True when no draft's steps break the item limits; else the notice
    // names the first problem and nothing is to be created.
    bool checkNewItems(const QList<SyncMutations::NewItem>& drafts);
    // Stores a new item made from a draft and queues its creation; none
    // when it could not be recorded (the notice says why).
    std::optional<Item> createDraftItem(const SyncMutations::NewItem& draft);
    // Applies an edit plan to the stored item `itemId` as ordinary edits.
    // False when the item is not stored, the plan was refused (the notice
    // says why) or skipping the occurrence failed.
    QCoro::Task<bool> applyAssistantEdit(AssistantApply::EditPlan plan, QString itemId);

    // ---- Onboarding flow ----
    QCoro::Task<std::optional<OnboardingFlowState>> loadOnboardingFlow();
    QMap<QString, QString> onboardingDecisions() const;
    // Throws a store failure before sending, or the service's failure.
    QCoro::Task<> recordOnboardingDecision(OnboardingFlowStep step, QString decision, QString revision);
    QCoro::Task<> refreshReentry();
    QCoro::Task<> resumeOnboarding(QString from);
    QCoro::Task<> hideReentry();

    // ---- Realtime ----
    // Follows the service's change signals until stopRealtime(); returns at
    // once for a guest.
    QCoro::Task<> listenRealtime();
    void stopRealtime();
    void handle(const RealtimeSignal& signal);

    // ---- Device registration ----
    QCoro::Task<> registerDevice();
    QCoro::Task<> unregisterDevice();
    // Asks for notification permission; throws the system's error.
    QCoro::Task<bool> requestNotifications();
    static bool registrationDue(const DeviceRegistration& next, const std::optional<DeviceRegistration>& last);

    // A fresh mutation identifier: a random UUID in upper case.
    static QString newMutationId();
    // A fresh step identifier: the first 12 characters of a lower-case UUID.
    static QString newStepId();

Q_SIGNALS:
    // Any observed member changed.
    void changed();
    void syncStateChanged();
    void noticeChanged();
    void tickingChanged();
    void revisionChanged(AppData::Revision which);
    void roomRevisionChanged(const QString& spaceId);
    void modulesChanged();
    void talkEnabledChanged();
    void voiceInboxChanged();

private:
    struct RealtimeListener;

    template <class T> bool assign(T& member, const T& value)
    {
        if (member == value)
            return false;
        member = value;
        Q_EMIT changed();
        return true;
    }
    QDateTime now() const;
    // The monotonic clock's reading, for durations (Clock::monotonic).
    std::chrono::milliseconds monotonic() const;
    void setSyncState(const SyncState& state);
    void setDisconnected(bool disconnected);
    void setHasNetwork(bool hasNetwork);
    void setRecoveredText(const std::optional<QString>& text);
    void installHooks();
    void onNetworkPath(bool satisfied);

    // Synchronisation steps (AppDataSync.cpp).
    void goOffline();
    void markOnline();
    void takeRejectionNotice();
    QCoro::Task<bool> reconcileMergedAccounts(bool force);
    static QCoro::Task<> retryAfter(QPointer<AppData> self, std::chrono::milliseconds pause, quint64 generation);
    // Asks for a widget snapshot: changes within one pause are written by
    // one snapshot, at the pause's end.
    void scheduleWidgetSnapshot();
    // At each start of a day: the widgets show the new day and the
    // reminders are planned again, whether or not anything else happens.
    static QCoro::Task<> followDays(QPointer<AppData> self);
    static QCoro::Task<> writeWidgetSnapshotLater(QPointer<AppData> self, quint64 generation);

    // Item edit helpers (AppDataEdits.cpp).
    Item newItem(const QString& spaceId, const QString& title, const std::optional<QDateTime>& dueAt,
                 const std::optional<Recurrence>& recurrence, ItemType type, const std::optional<QDateTime>& startAt,
                 const std::optional<ItemPlace>& place) const;
    void refuse(const QString& text);
    std::optional<Item> storedOrGiven(const Item& item) const;
    static QCoro::Task<> completeAfterTick(QPointer<AppData> self, Item item);
    static QCoro::Task<> syncInBackground(QPointer<AppData> self);

    // Realtime helpers (AppDataRealtime.cpp).
    void scheduleRealtimeSync();
    static QCoro::Task<> debouncedSync(QPointer<AppData> self);

    // Registration helpers (AppDataDevice.cpp).
    QCoro::Task<> registrationBody();

    // Onboarding helpers (AppDataOnboarding.cpp).
    void storeFlow(const OnboardingFlowState& flow);

    QString userId_;
    Environment environment_;
    QSet<QString> ticking_;
    QPointer<AppPreferences> preferences_;
    std::optional<OnboardingFlowState> onboardingFlow_;
    ZazorClient publicClient_;
    bool isLocal_ = false;
    std::unique_ptr<LocalStore> store_;
    std::unique_ptr<GuestWorkspace> localWorkspace_;
    ZazorClient client_;
    SyncState syncState_ = SyncState::idle();
    bool isDisconnected_ = false;
    bool hasNetwork_ = true;
    std::optional<QString> notice_;
    std::optional<QString> recoveredText_;
    ItemLimits itemLimits_{50, 2000};
    QList<VoiceInboxEntry> voiceInbox_;
    std::optional<QDateTime> limitsCheckedAt_;
    std::unique_ptr<AppSyncEngine> engine_;
    std::unique_ptr<AppRouter> router_;
    std::unique_ptr<HabitsModel> habits_;
    std::unique_ptr<GoalsModel> goals_;
    std::unique_ptr<FinanceModel> finance_;
    QStringList modules_;
    std::unique_ptr<ReminderScheduler> reminders_;
    std::unique_ptr<NetworkMonitor> network_;
    // The pending retry: its generation, so that a newer one or a success
    // makes an older one return without running.
    quint64 retryGeneration_ = 0;
    bool retryPending_ = false;
    std::chrono::milliseconds retryDelay_{5000};
    std::optional<QDateTime> aliasesCheckedAt_;
    std::optional<QDateTime> localScheduledUntil_;
    std::optional<DeviceRegistration> lastRegistration_;
    // The device id that registration was sent under: a full resync makes a
    // new one, which is registered at once, not when something else changes.
    QString lastRegisteredId_;
    // The registration going on, which later callers wait for.
    std::optional<SharedOutcome<bool>> registering_;
    bool registerAgain_ = false;
    QStringList reentrySteps_;
    bool reentryHidden_ = false;
    std::optional<QStringList> resumedOnboarding_;
    QHash<Revision, qint64> revisions_;
    QHash<QString, qint64> roomRevision_;
    bool googleCalendarFailed_ = false;
    bool talkEnabled_ = false;
    qint64 talkUnread_ = 0;
    std::unique_ptr<ModelDownloads> modelDownloads_;
    std::unique_ptr<DeviceModelStore> deviceModels_;
    std::unique_ptr<SpeechModelStore> speechModels_;
    std::unique_ptr<MacAgentStore> macAgent_;
    bool realtimeSyncPending_ = false;
    std::shared_ptr<RealtimeListener> realtime_;
    bool widgetSnapshotPending_ = false;
    quint64 widgetSnapshotGeneration_ = 0;
};

inline size_t qHash(AppData::Revision revision, size_t seed = 0) noexcept
{
    return ::qHash(int(revision), seed);
}
