#pragma once

#include "platform/power/SessionLock.h"

// The session's lock as its screen saver tells it on the session bus: the
// ActiveChanged signal of org.freedesktop.ScreenSaver (KDE and others) and of
// org.gnome.ScreenSaver (GNOME), with GetActive asked once without waiting.
// A desktop that offers neither is never locked.
class ScreenSaverSessionLock final : public SessionLock {
    Q_OBJECT
public:
    explicit ScreenSaverSessionLock(QObject* parent = nullptr);

    bool locked() const override { return locked_; }

private Q_SLOTS:
    void activeChanged(bool active);

private:
    void follow(const QString& service, const QString& path);

    bool locked_ = false;
};
