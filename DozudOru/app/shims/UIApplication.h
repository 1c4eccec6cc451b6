#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

// The application object under the name shared views use.
class UIApplication {
public:
    enum class State { active, inactive };

    class Application {
    public:
        // Opens the address with the desktop's default application; reports nothing.
        void open(const QUrl& url) const;
    };

    static Application& shared();

    static inline const QString openSettingsURLString = QStringLiteral("x-apple.systempreferences:");
    static inline const QString openNotificationSettingsURLString =
        QStringLiteral("x-apple.systempreferences:com.apple.Notifications-Settings.extension");
    static inline const QString didBecomeActiveNotification = QStringLiteral("NSApplicationDidBecomeActiveNotification");
};
