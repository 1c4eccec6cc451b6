// Synchronisation and the sync state of the application state.
#include "DozudOru/app/AppData.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/root/WidgetBridge.h"
#include "DozudOru/settings/ReminderScheduler.h"
#include "ZazorKit/tasks/AppBadge.h"
#include "api/client/APIError.h"
#include "api/client/Json.h"
#include "api/client/NetworkError.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/clock/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "store/LocalStore.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>

namespace app_data_sync {

Q_LOGGING_CATEGORY(log, "app.zazor.client.sync")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

constexpr std::chrono::milliseconds firstRetry{5000};
constexpr std::chrono::milliseconds longestRetry{60000};
constexpr qint64 aliasCheckGapSeconds = 60;
constexpr qint64 limitsAgeSeconds = 300;
// Item changes within this pause are written to the widgets as one snapshot.
constexpr std::chrono::milliseconds widgetSnapshotPause{300};

// Account identifiers the service names become file names: only plain
// identifiers may, so that no answer can point at a file outside the
// database folder.
bool isSafeAccountId(const QString& id)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,128}")));
    return pattern.match(id).hasMatch();
}

}  // namespace app_data_sync

void AppData::scheduleWidgetSnapshot()
{
    if (widgetSnapshotPending_)
        return;
    widgetSnapshotPending_ = true;
    writeWidgetSnapshotLater(QPointer<AppData>(this), ++widgetSnapshotGeneration_);
}

QCoro::Task<> AppData::writeWidgetSnapshotLater(QPointer<AppData> self, quint64 generation)
{
    co_await self->environment_.clock->sleep(app_data_sync::widgetSnapshotPause);
    // A flush in the meantime wrote it; a later request has its own wait.
    if (self && self->widgetSnapshotGeneration_ == generation)
        self->flushWidgetSnapshot();
}

QCoro::Task<> AppData::followDays(QPointer<AppData> self)
{
    while (self) {
        Clock& clock = *self->environment_.clock;
        const QDateTime now = clock.now();
        const QDateTime next = Calendar::current().startOfDay(now.addDays(1));
        try {
            co_await clock.sleep(std::chrono::milliseconds(std::max<qint64>(1000, now.msecsTo(next))));
        } catch (const Clock::Stopped&) {
            co_return;
        }
        if (!self)
            co_return;
        self->scheduleWidgetSnapshot();
        self->reminders_->rescheduleNow();
        // The badge counts the items due by the end of the new day.
        self->updateBadge();
    }
}

void AppData::flushWidgetSnapshot()
{
    if (!widgetSnapshotPending_)
        return;
    widgetSnapshotPending_ = false;
    WidgetBridge::writeSnapshot(*store_, userId_);
}

QCoro::Task<> AppData::sync()
{
    using namespace app_data_sync;
    QPointer<AppData> self(this);
    // A start takes in what the desktop widgets recorded while the program
    // was closed once its first frame is on screen: their file (its lists
    // as long as the store's day) is read and decoded for it. An account's
    // first frame shows its sync under way all the same.
    if (AfterFirstPaint::isWaiting()) {
        if (!isLocal_)
            setSyncState(SyncState::syncing());
        co_await AfterFirstPaint::firstFrame();
        if (!self)
            co_return;
    }
    WidgetBridge::replayActions(*this);
    // Every run writes the widgets' snapshot, changed store or not: its
    // energy, habits and the windows of the hour move without one.
    scheduleWidgetSnapshot();
    if (isLocal_) {
        // The launcher's badge is not in the window: at a start its first
        // count waits for the window's first frame.
        AfterFirstPaint::run(this, [self] {
            if (self)
                self->updateBadge();
        });
        co_return;
    }
    // Timed on the monotonic clock: a step of the wall clock during the sync
    // does not change its duration.
    const std::chrono::milliseconds started = monotonic();
    setSyncState(SyncState::syncing());
    try {
        const bool reconciled = co_await reconcileMergedAccounts(false);
        if (!self)
            co_return;
        const QStringList notices = co_await engine_->sync();
        if (!self)
            co_return;
        AppAnalytics::syncResult(notices.isEmpty() ? QStringLiteral("success") : QStringLiteral("rejected"), started, monotonic(), now());
        if (reconciled) {
            co_await habits_->load();
            co_await goals_->load();
            if (!self)
                co_return;
        }
        WidgetBridge::replayActions(*this);
        if (!notices.isEmpty()) {
            setNotice(notices.last());
            std::optional<QString> rejected;
            try {
                rejected = store_->meta(QStringLiteral("rejectedText"));
            } catch (const std::exception&) {
            }
            setRecoveredText(rejected);
        }
        setSyncState(SyncState::idle());
        markOnline();
    } catch (const ZazorClient::NetworkError& error) {
        if (!self)
            co_return;
        const bool cancelled = error.code() == NetworkFailure::cancelled;
        AppAnalytics::syncResult(cancelled ? QStringLiteral("cancelled") : QStringLiteral("offline"), started, monotonic(), now());
        goOffline();
        takeRejectionNotice();
        co_return;
    } catch (const ZazorClient::APIError& error) {
        if (!self)
            co_return;
        AppAnalytics::syncResult(QStringLiteral("server"), started, monotonic(), now());
        AppAnalytics::workflowFailure(QStringLiteral("sync"), QStringLiteral("server"), now());
        setSyncState(SyncState::failed(error.message));
        if (error.status == 400 || error.status == 409)
            setNotice(error.message);
        markOnline();
        takeRejectionNotice();
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        app_data_sync::note("synchronisation failed:", error.what());
        AppAnalytics::syncResult(QStringLiteral("other"), started, monotonic(), now());
        goOffline();
        takeRejectionNotice();
        co_return;
    }
    co_await refreshItemLimits();
    if (!self)
        co_return;
    co_await registerDevice();
    if (!self)
        co_return;
    co_await updateBadge();
    if (!self)
        co_return;
    takeRejectionNotice();
}

void AppData::goOffline()
{
    using namespace app_data_sync;
    setSyncState(SyncState::offline());
    setDisconnected(true);
    const std::chrono::milliseconds pause = retryDelay_;
    assign(retryDelay_, std::min(pause * 2, longestRetry));
    // A newer retry makes the one before it return without running.
    ++retryGeneration_;
    assign(retryPending_, true);
    retryAfter(QPointer<AppData>(this), pause, retryGeneration_);
}

QCoro::Task<> AppData::retryAfter(QPointer<AppData> self, std::chrono::milliseconds pause, quint64 generation)
{
    co_await self->environment_.clock->sleep(pause);
    if (!self || self->retryGeneration_ != generation)
        co_return;
    self->assign(self->retryPending_, false);
    if (self->isDisconnected_)
        co_await self->sync();
}

void AppData::markOnline()
{
    setDisconnected(false);
    ++retryGeneration_;
    assign(retryPending_, false);
    assign(retryDelay_, app_data_sync::firstRetry);
}

void AppData::takeRejectionNotice()
{
    try {
        const std::optional<QString> rejection = store_->meta(QStringLiteral("syncLastRejection"));
        if (!rejection)
            return;
        setNotice(rejection);
        std::optional<QString> rejected;
        try {
            rejected = store_->meta(QStringLiteral("rejectedText"));
        } catch (const std::exception&) {
        }
        setRecoveredText(rejected);
        store_->setMeta(QStringLiteral("syncLastRejection"), std::nullopt);
    } catch (const std::exception& error) {
        app_data_sync::note("rejection notice not taken:", error.what());
    }
}

QCoro::Task<bool> AppData::reconcileMergedAccounts(bool force)
{
    using namespace app_data_sync;
    QPointer<AppData> self(this);
    if (!force && aliasesCheckedAt_ && aliasesCheckedAt_->secsTo(now()) < aliasCheckGapSeconds)
        co_return false;
    const ZazorClient client = client_;
    QStringList aliases = co_await client.mergedAccountAliases();
    if (!self)
        co_return false;
    aliases.sort();
    const QString joined = aliases.join(QLatin1Char(','));
    const QString stored = store_->meta(QStringLiteral("mergedAliases")).value_or(QString());
    if (!force && joined == stored) {
        assign(aliasesCheckedAt_, std::optional<QDateTime>(now()));
        co_return false;
    }
    for (const QString& alias : aliases) {
        if (alias == userId_)
            continue;
        if (!isSafeAccountId(alias)) {
            app_data_sync::warn("merged account with an unusable identifier skipped");
            continue;
        }
        const QString path = LocalStore::databaseURL(alias);
        if (!QFile::exists(path))
            continue;
        {
            const std::unique_ptr<LocalStore> merged = LocalStore::open(path);
            store_->mergePending(*merged);
            merged->close();
        }
        LocalStore::erase(alias);
    }
    co_await engine_->resync();
    if (!self)
        co_return false;
    store_->setMeta(QStringLiteral("mergedAliases"), joined);
    assign(aliasesCheckedAt_, std::optional<QDateTime>(now()));
    co_return true;
}

QCoro::Task<> AppData::reconcileMergedAccountsNow()
{
    QPointer<AppData> self(this);
    co_await reconcileMergedAccounts(true);
    if (!self)
        co_return;
    co_await habits_->load();
    co_await goals_->load();
}

QCoro::Task<> AppData::refreshItemLimits()
{
    if (limitsCheckedAt_ && limitsCheckedAt_->secsTo(now()) <= app_data_sync::limitsAgeSeconds)
        co_return;
    QPointer<AppData> self(this);
    const ZazorClient client = client_;
    ItemLimits limits;
    try {
        limits = co_await client.itemLimits();
    } catch (const std::exception& error) {
        app_data_sync::note("item limits not fetched:", error.what());
        co_return;
    }
    if (!self)
        co_return;
    assign(itemLimits_, limits);
    assign(limitsCheckedAt_, std::optional<QDateTime>(now()));
    environment_.defaults->setValue(QStringLiteral("item-limits.") + userId_, JsonWriter::serialize(limits));
}

QCoro::Task<> AppData::updateBadge(std::optional<bool> on)
{
    const bool enabled = on.value_or(AppPreferences::storedBehaviorEnabled(QStringLiteral("badge")));
    int count = 0;
    if (enabled) {
        // The store keeps this count from its changes: asking reads nothing.
        try {
            count = int(store_->openDueCount(AppBadge::endOfDay(now(), Calendar::current()), userId_));
        } catch (const std::exception& error) {
            app_data_sync::note("open items not counted for the badge:", error.what());
        }
    }
    try {
        environment_.notifications->setBadgeCount(count);
    } catch (const std::exception& error) {
        app_data_sync::note("badge not set:", error.what());
    }
    scheduleWidgetSnapshot();
    co_return;
}
