#pragma once

#include <QtCore/QObject>

// What the desktop says about motion: whether its animations are switched
// off (or set to take no time), and whether the computer saves power. Either
// asks animated views to stand still.
class DesktopMotion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool animationsOff() const = 0;
    virtual bool powerSaver() const = 0;

    // The desktop of this session, read once and followed from then on.
    static DesktopMotion& system();

Q_SIGNALS:
    // One of the two answers changed.
    void changed();
};
