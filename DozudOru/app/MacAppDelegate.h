#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QVariantMap>

#include <functional>

class NotificationCenter;

// The application's delegate towards the system: it follows the
// application's activation into the shared scene state and handles the
// user's notifications (what to show while the application is in front, a
// notification the user opened). Notifications only fill the push centre's
// slots; they never navigate.
class MacAppDelegate : public QObject {
    Q_OBJECT
public:
    // The options of a notification shown while the application is in front.
    enum PresentationOption { sound = 2, list = 8, banner = 16 };

    MacAppDelegate(NotificationCenter& notifications, QObject* parent = nullptr);

    // Takes the notifications over and follows the application's activation.
    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void applicationDidResignActive();
    void didRegisterForRemoteNotifications(const QByteArray& deviceToken);
    // A notification delivered to the application (no remote pushes reach
    // this computer; local notices use the same path).
    void didReceiveRemoteNotification(const QVariantMap& payload);
    // Banner, list and sound; nothing for a chat thread the user is reading.
    int willPresent(const QVariantMap& payload);
    void didReceiveResponse(const QVariantMap& payload);

private:
    void checkCall(const QVariantMap& payload);

    NotificationCenter& notifications_;
};
