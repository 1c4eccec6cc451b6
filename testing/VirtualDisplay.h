#pragma once

#include <QtCore/QString>

#include <sys/types.h>

// An X server of its own (Xvfb), with no window manager: for the programs a
// benchmark starts, whose windows it can make active as a desktop would
// (neither the offscreen platform nor a bare X server activates a window by
// itself), and for the tests of what only a display shows, such as how
// windows stack.
class VirtualDisplay {
public:
    // Starts the server; isRunning() says whether that worked (no Xvfb, no
    // X11 in this build). A server that ends with its last client goes with
    // a program that crashes while connected, which leaves no server behind.
    explicit VirtualDisplay(bool endsWithLastClient = false);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isRunning() const { return !name_.isEmpty(); }
    // The DISPLAY value, ":N".
    const QString& name() const { return name_; }
    // Gives the input focus to the shown top-level window of process `pid`,
    // which the program then takes as its window becoming active; false
    // when it has none.
    bool focusWindowOf(pid_t pid) const;

private:
    pid_t server_ = 0;
    QString name_;
};
