#pragma once

#include <QtCore/QObject>

// Whether the desktop session is locked (its screen locker is up). A locked
// session counts as the program being in the background.
class SessionLock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool locked() const = 0;

    // This session's locker, asked once and followed from then on.
    static SessionLock& system();

Q_SIGNALS:
    void lockedChanged(bool locked);
};
