#pragma once

#include <QtCore/QObject>

// Whether the program's figures stand still although animations are on:
// the program sets it from its own rule (the desktop's reduced motion or
// power saving, its "lessMotion" switch, another program in front), which
// this library cannot see. Off unless set, as in tests and the gallery.
class MotionCalm : public QObject {
    Q_OBJECT
public:
    static MotionCalm& shared();

    static bool calm();
    static void setCalm(bool calm);

Q_SIGNALS:
    void changed(bool calm);

private:
    MotionCalm() = default;

    bool calm_ = false;
};
