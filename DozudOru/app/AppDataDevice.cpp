// The device's registration with the service and the notification permission.
#include "DozudOru/app/AppData.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/settings/ReminderScheduler.h"
#include "DozudOru/calls/TalkCalls.h"
#include "api/account/NativeDistribution.h"
#include "l10n/engine/L10n.h"
#include "platform/notifications/NotificationCenter.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimeZone>

namespace app_data_device {

Q_LOGGING_CATEGORY(log, "app.zazor.client.device")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

// A newer last synchronisation alone goes out at most this often.
constexpr qint64 syncedAtGapSeconds = 600;

}  // namespace app_data_device

// Runs registrationBody one at a time. A call that arrives during a run only sets registerAgain_
// and waits, so three such calls cost one further run, not three, and each returns once that run
// has ended too.
QCoro::Task<> AppData::registerDevice()
{
    if (isLocal_)
        co_return;
    if (registering_) {
        // One more run follows the one going on; wait for them.
        registerAgain_ = true;
        // Held as a local copy because registering_ is reset before the outcome is resolved.
        const SharedOutcome<bool> running = *registering_;
        co_await running;
        co_return;
    }
    QPointer<AppData> self(this);
    SharedOutcome<bool> done;
    registering_ = done;
    Q_EMIT changed();
    do {
        registerAgain_ = false;
        co_await registrationBody();
        // The object is gone, so no member may be touched, but the waiting callers still need the
        // outcome resolved to be able to go on.
        if (!self) {
            done.resolve(false);
            co_return;
        }
    } while (registerAgain_);
    // Reset before resolving, so that a woken caller that registers again starts a fresh run
    // instead of waiting on a finished one.
    registering_.reset();
    Q_EMIT changed();
    done.resolve(true);
}

// Gathers the current values, compares them with the last accepted registration and sends them
// only when due. Without a device id nothing is sent. Each wait is followed by a check of self,
// since members are read afterwards.
QCoro::Task<> AppData::registrationBody()
{
    QPointer<AppData> self(this);
    QString id;
    try {
        id = co_await engine_->deviceId();
    } catch (const std::exception& error) {
        app_data_device::note("device id not read:", error.what());
        co_return;
    }
    if (!self)
        co_return;
    const bool allowed = co_await environment_.notifications->allowsNotifications();
    if (!self)
        co_return;
    // Stays empty when the read fails, and the registration goes on without it.
    std::optional<QDateTime> syncedAt;
    try {
        syncedAt = co_await engine_->syncedAt();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    DeviceRegistration registration;
    registration.appleBundleId = NativeDistribution::appleBundleId();
    registration.pushToken = PushCenter::shared().token();
    registration.pushEnvironment = PushEnvironment::production;
    registration.locale = L10n::locale();
    registration.localScheduledUntil = allowed ? localScheduledUntil_ : std::nullopt;
    registration.syncedAt = syncedAt;
    registration.appVersion = AppEnvironment::clientConfig().appVersion;
    registration.voipToken = TalkCalls::shared().voipToken;
    registration.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    // Set before the check below, so calls get the id even when no request is needed.
    TalkCalls::shared().deviceId = id;
    if (id == lastRegisteredId_ && !registrationDue(registration, lastRegistration_))
        co_return;
    const ZazorClient client = client_;
    try {
        co_await client.registerDevice(id, registration);
    } catch (const std::exception& error) {
        app_data_device::note("device not registered:", error.what());
        co_return;
    }
    if (!self)
        co_return;
    // Remembered only after the request succeeded, so a failed one is tried again at the next
    // call.
    lastRegisteredId_ = id;
    assign(lastRegistration_, std::optional<DeviceRegistration>(registration));
}

bool AppData::registrationDue(const DeviceRegistration& next, const std::optional<DeviceRegistration>& last)
{
    if (!last)
        return true;
    DeviceRegistration a = next;
    DeviceRegistration b = *last;
    a.syncedAt.reset();
    b.syncedAt.reset();
    if (a != b)
        return true;
    if (!next.syncedAt && !last->syncedAt)
        return false;
    if (!next.syncedAt || !last->syncedAt)
        return true;
    // With the last value at 12:00:00, a next one at 12:10:00 gives 600 and is not due, while
    // 12:10:01 gives 601 and is.
    return std::abs(next.syncedAt->secsTo(*last->syncedAt)) > app_data_device::syncedAtGapSeconds;
}

QCoro::Task<> AppData::unregisterDevice()
{
    if (isLocal_)
        co_return;
    // The client is copied: the request may outlive this state.
    const ZazorClient client = client_;
    try {
        const QString id = co_await engine_->deviceId();
        co_await client.unregisterDevice(id);
    } catch (const std::exception& error) {
        app_data_device::note("device not unregistered:", error.what());
    }
}

// False means refused, or that the object went away meanwhile. True speaks of the permission
// alone: a failed registration is only logged in registrationBody.
QCoro::Task<bool> AppData::requestNotifications()
{
    QPointer<AppData> self(this);
    const bool granted = co_await environment_.notifications->requestAuthorization();
    if (!granted || !self)
        co_return false;
    reminders_->rescheduleNow();
    PushCenter::shared().registerForRemoteNotifications();
    co_await registerDevice();
    co_return true;
}
