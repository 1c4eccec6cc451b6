#pragma once

#include "platform/urls/UrlOpener.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QStringList>

#include <chrono>

// The desktop's handler for each kind of address (xdg-open on Linux).
//
// Where Qt would start a program for the address itself (X11 and Wayland,
// outside a sandbox whose portal opens it), the program is started here
// instead and watched for a moment: Qt reports an address taken as soon as
// the program starts, so a browser program that fails at once (a broken
// BROWSER, xdg-open finding no browser) would pass for one that opened it.
class DesktopUrlOpener final : public UrlOpener {
public:
    // How long a started program is given to say it failed. One still
    // running then is a browser that stays in front: it took the address.
    static constexpr std::chrono::milliseconds exitWait{1000};

    bool open(const QUrl& url) override;

    // The program and arguments that open `url`, found as Qt finds them:
    // xdg-open for every address; for other than a mail or file address,
    // then $DEFAULT_BROWSER or $BROWSER, then a few well-known browsers.
    // Each is looked for on the environment's PATH; empty when none is there.
    static QStringList command(const QUrl& url, const QProcessEnvironment& environment);

    // Starts `command` and waits up to `wait` for it to end: false when it
    // cannot start or ends with an error, true when it ends well or still
    // runs. One still running is left to run, also past this program's end.
    static bool run(const QStringList& command, std::chrono::milliseconds wait);
};
