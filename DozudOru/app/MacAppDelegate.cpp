/*
 * Passes system events on to shared objects: activation to MacSceneState, and notification
 * payloads to PushCenter. applicationDidFinishLaunching sets up the presentation filter and the
 * signal connections, so neither is in place until it has run. Payload fields are read through
 * text and flag, which accept only the exact type.
 */
#include "DozudOru/app/MacAppDelegate.h"

#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/TalkPresence.h"
#include "platform/notifications/NotificationCenter.h"

#include <QtGui/QGuiApplication>

namespace mac_app_delegate {

// A value of another type counts as missing.
std::optional<QString> text(const QVariantMap& payload, const char* key)
{
    const QVariant value = payload.value(QLatin1String(key));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// A missing key, the text "true" and the number 1 all read as false.
bool flag(const QVariantMap& payload, const char* key)
{
    const QVariant value = payload.value(QLatin1String(key));
    return value.typeId() == QMetaType::Bool && value.toBool();
}

}  // namespace mac_app_delegate

MacAppDelegate::MacAppDelegate(NotificationCenter& notifications, QObject* parent)
    : QObject(parent), notifications_(notifications)
{
}

void MacAppDelegate::applicationDidFinishLaunching()
{
    // The filter only answers yes or no. The sum 16 + 8 + 2 = 26 from willPresent means show, and
    // 0 means do not show.
    notifications_.setPresentationFilter([this](const QVariantMap& payload) { return willPresent(payload) != 0; });
    connect(&notifications_, &NotificationCenter::opened, this, &MacAppDelegate::didReceiveResponse);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationDidBecomeActive();
            else
                applicationDidResignActive();
        });
        // The signal reports changes only, so an application that is already active is recorded
        // here by hand.
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            applicationDidBecomeActive();
    }
}

void MacAppDelegate::applicationDidBecomeActive()
{
    MacSceneState::shared().setActive(true);
}

void MacAppDelegate::applicationDidResignActive()
{
    MacSceneState::shared().setActive(false);
}

void MacAppDelegate::didRegisterForRemoteNotifications(const QByteArray& deviceToken)
{
    PushCenter::shared().setToken(PushCenter::tokenText(deviceToken));
}

void MacAppDelegate::checkCall(const QVariantMap& payload)
{
    using namespace mac_app_delegate;
    const std::optional<QString> callId = text(payload, "callId");
    if (!callId)
        return;
    // A missing "kind" is an empty optional, which never equals a text, so the call then counts as
    // not ended.
    PushCenter::shared().refreshCall(*callId, text(payload, "kind") == QLatin1String("call_end"),
                                     text(payload, "accountId"));
}

void MacAppDelegate::didReceiveRemoteNotification(const QVariantMap& payload)
{
    checkCall(payload);
    PushCenter::shared().runSilentPush();
}

int MacAppDelegate::willPresent(const QVariantMap& payload)
{
    // Runs before the decision to show, so the call is refreshed even for a notification that
    // stays hidden.
    checkCall(payload);
    const std::optional<QString> urlPath = mac_app_delegate::text(payload, "urlPath");
    const std::optional<QString> openThread = TalkPresence::openThreadId();
    // With thread 42 open only the path "/talk/42" is held back. A payload without a path is
    // shown.
    if (openThread && urlPath == QStringLiteral("/talk/") + *openThread)
        return 0;
    return banner | list | sound;
}

void MacAppDelegate::didReceiveResponse(const QVariantMap& payload)
{
    using namespace mac_app_delegate;
    PushCenter::shared().receive(text(payload, "urlPath"), flag(payload, "voiceInbox"), text(payload, "accountId"));
}
