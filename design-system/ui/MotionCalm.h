#pragma once

#include <QtCore/QObject>

// Whether the program's figures stand still although animations are on:
// the program sets it from its own rule (the desktop's reduced motion or
// power saving, its "lessMotion" switch, another program in front), which
// this library cannot see. Off unless set, as in tests and the gallery.
// Beside it, `reduced` is the desktop's reduce-motion setting alone, for
// the views that follow only that.
class MotionCalm : public QObject {
    Q_OBJECT
public:
    static MotionCalm& shared();

    static bool calm();
    static void setCalm(bool calm);
    static bool reduced();
    static void setReduced(bool reduced);

Q_SIGNALS:
    void changed(bool calm);
    void reducedChanged(bool reduced);

private:
    MotionCalm() = default;

    bool calm_ = false;
    bool reduced_ = false;
};
