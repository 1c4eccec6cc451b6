/*
 * Starts an X server as a child process and learns its display number over a pipe; the constructor
 * blocks until the number arrives or the wait runs out. server_ is set by the spawn and name_ only
 * once a number was read, so the destructor also ends a server that never reported one. Focusing
 * opens a connection of its own for each call. Built without ZAZOR_TESTING_X11, it starts nothing
 * and has no name.
 */
#include "testing/VirtualDisplay.h"

#include <QtCore/QByteArray>
#include <QtCore/QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef ZAZOR_TESTING_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace virtual_display {

#ifdef ZAZOR_TESTING_X11
// The first viewable window under `window` that belongs to `pid`.
Window windowOf(Display* display, Window window, unsigned long pid, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    // XGetWindowProperty also succeeds when the property is absent, hence the test of `value`.
    // Xlib hands 32-bit items over as longs, which is why the value is read as an unsigned long.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &value) == Success && value) {
        const bool ours = count == 1 && *reinterpret_cast<unsigned long*>(value) == pid;
        XFree(value);
        // A window of the right process that is not viewable does not end the search: its children
        // are still tried.
        XWindowAttributes attributes{};
        if (ours && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    // Depth first, stopping at the first match. Children come in stacking order from the bottom,
    // so among matching siblings the lowest is found.
    if (XQueryTree(display, window, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = windowOf(display, children[i], pid, pidAtom);
        if (children)
            XFree(children);
    }
    return found;
}
#endif

}  // namespace virtual_display

VirtualDisplay::VirtualDisplay(bool endsWithLastClient)
{
#ifdef ZAZOR_TESTING_X11
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    int pipeEnds[2];
    if (server.isEmpty() || pipe(pipeEnds) != 0)
        return;
    // The server picks a free display number and writes it on the pipe.
    const QByteArray file = server.toLocal8Bit();
    // The child inherits the write end under the same number, so that number can be passed as
    // text: descriptor 7 becomes "-displayfd 7".
    const QByteArray fd = QByteArray::number(pipeEnds[1]);
    // Without the option its slot holds a null pointer, which ends the arguments there; it
    // therefore has to stay last.
    const char* argv[] = {file.constData(), "-displayfd", fd.constData(), "-screen", "0", "1400x900x24",
                          "-nolisten", "tcp", endsWithLastClient ? "-terminate" : nullptr, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The server's words and output never hold the pipes of whoever runs
    // the tests open after they end.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawn(&server_, file.constData(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The server must hold the only write end: if it dies, the read below then meets the end of
    // the pipe instead of waiting out the poll.
    close(pipeEnds[1]);
    if (failed != 0) {
        // The pid is not to be relied on after a failed spawn, and the destructor acts on any
        // value above 0.
        server_ = 0;
        close(pipeEnds[0]);
        return;
    }
    QByteArray number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char c = 0;
    // The ten seconds apply to each byte, not to the whole number. "99" and a newline give ":99".
    while (poll(&ready, 1, 10000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (!number.isEmpty())
        name_ = QStringLiteral(":") + QString::fromLatin1(number);
#else
    Q_UNUSED(endsWithLastClient);
#endif
}

VirtualDisplay::~VirtualDisplay()
{
    // The test matters: kill() with pid 0 would signal this process's whole group. waitpid() then
    // reaps the child, so no zombie stays.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

bool VirtualDisplay::focusWindowOf(pid_t pid) const
{
#ifdef ZAZOR_TESTING_X11
    Display* display = XOpenDisplay(name_.toLocal8Bit().constData());
    if (!display)
        return false;
    const Window window = virtual_display::windowOf(display, DefaultRootWindow(display), (unsigned long)pid,
                                                    XInternAtom(display, "_NET_WM_PID", False));
    if (window) {
        XRaiseWindow(display, window);
        // X refuses the focus to a window that is not viewable, which is why windowOf() insists on
        // that.
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        // Returns once the server has handled both requests.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return window != 0;
#else
    Q_UNUSED(pid);
    return false;
#endif
}
