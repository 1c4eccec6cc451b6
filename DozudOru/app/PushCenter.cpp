/*
 * Turns notification events into pending state that can be watched and into calls on the call
 * controller. An opened notification goes through receive, which drops one naming another account
 * and then fills the pending slots; their setters signal only when the value changes. A call
 * notice goes through refreshCall to fetchCall, which asks the service for the call and checks the
 * account again before handing it over. The slots, the silent handler and the notification centre
 * live in one shared instance.
 */
#include "DozudOru/app/PushCenter.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/calls/TalkCalls.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "api/account/NativeDistribution.h"
#include "api/schema/Schemas/TalkCall.h"
#include "platform/notifications/FreedesktopNotificationCenter.h"

#include <QtCore/QLoggingCategory>

namespace push_center {

Q_LOGGING_CATEGORY(log, "app.zazor.client.push")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

bool isCurrentAccount(const QString& accountId)
{
    return DeviceStorage::currentAccount() == accountId;
}

}  // namespace push_center

PushCenter& PushCenter::shared()
{
    static PushCenter center;
    return center;
}

NotificationCenter& PushCenter::notificationCenter()
{
    // A centre destroyed elsewhere reads as null here, so the next call builds the desktop one
    // again, owned by this object.
    if (!center_)
        center_ = new FreedesktopNotificationCenter(this);
    return *center_;
}

void PushCenter::setNotificationCenter(NotificationCenter* center)
{
    center_ = center;
}

void PushCenter::setToken(const std::optional<QString>& token)
{
    if (token_ == token)
        return;
    token_ = token;
    Q_EMIT tokenChanged();
}

void PushCenter::setPendingRoute(const std::optional<Route>& route)
{
    if (pendingRoute_ == route)
        return;
    pendingRoute_ = route;
    Q_EMIT pendingRouteChanged();
}

void PushCenter::setPendingLink(const std::optional<DeepLink>& link)
{
    if (pendingLink_ == link)
        return;
    pendingLink_ = link;
    Q_EMIT pendingLinkChanged();
}

void PushCenter::setPendingVoiceInbox(bool pending)
{
    if (pendingVoiceInbox_ == pending)
        return;
    pendingVoiceInbox_ = pending;
    Q_EMIT pendingVoiceInboxChanged();
}

void PushCenter::setOnSilentPush(SilentPush handler)
{
    onSilentPush_ = std::move(handler);
    // Functions cannot be compared, so each call signals, even with the same handler.
    Q_EMIT silentPushChanged();
}

void PushCenter::registerForRemoteNotifications()
{
    ++remoteRegistrationRequests_;
}

QCoro::Task<bool> PushCenter::notificationsAllowed()
{
    co_return co_await shared().notificationCenter().allowsNotifications();
}

void PushCenter::receive(const std::optional<QString>& urlPath, bool voiceInbox, const std::optional<QString>& accountId)
{
    if (accountId && !push_center::isCurrentAccount(*accountId))
        return;
    if (urlPath) {
        const QUrl link = AppEnvironment::baseURL().resolved(QUrl(*urlPath));
        const std::optional<DeepLink> deepLink = DeepLink::fromUrl(link, NativeDistribution::callbackScheme());
        if (deepLink && deepLink->kind() == DeepLink::Kind::gameRoom) {
            setPendingLink(deepLink);
            return;
        }
    }
    if (voiceInbox)
        setPendingVoiceInbox(true);
    if (urlPath) {
        if (const std::optional<Route> route = Route::fromUrlPath(*urlPath))
            setPendingRoute(route);
    }
}

void PushCenter::refreshCall(const QString& callId, bool ended, const std::optional<QString>& accountId)
{
    if (!accountId || !push_center::isCurrentAccount(*accountId) || !TalkCalls::shared().client)
        return;
    // The task is not awaited: it starts at once and carries on by itself, holding its own copies
    // of the arguments.
    fetchCall(callId, ended, *accountId);
}

QCoro::Task<> PushCenter::fetchCall(QString callId, bool ended, QString accountId)
{
    // A copy, so that replacing the shared client during the request leaves this one usable.
    const ZazorClient client = *TalkCalls::shared().client;
    Components::Schemas::TalkCall call;
    try {
        call = co_await client.talkCall(callId);
    } catch (const std::exception& error) {
        push_center::note("call not fetched:", error.what());
        co_return;
    }
    // The account may have changed during the request; the old account's call must not reach the
    // controller then.
    if (!push_center::isCurrentAccount(accountId))
        co_return;
    TalkCalls& calls = TalkCalls::shared();
    // The notice's own word wins over the fetched status: a call still reported as ringing is
    // ended all the same.
    if (ended) {
        calls.endCallFromPush(call.id);
        co_return;
    }
    // A ringing call without ring, or one in another status, changes nothing.
    if (call.status == Components::Schemas::TalkCallStatus::ended)
        calls.handleCallUpdate(call);
    else if (call.status == Components::Schemas::TalkCallStatus::ringing && call.ring)
        calls.receiveIncoming(call);
}

QCoro::Task<> PushCenter::runSilentPush()
{
    if (!onSilentPush_)
        co_return;
    // The copy keeps the closure alive across the wait even if another handler is installed
    // meanwhile.
    const SilentPush handler = onSilentPush_;
    co_await handler();
}

QString PushCenter::tokenText(const QByteArray& token)
{
    // The bytes 0x0A 0xFF become "0aff".
    return QString::fromLatin1(token.toHex());
}
