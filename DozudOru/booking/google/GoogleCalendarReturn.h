#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// The return from the browser of a calendar connection that the user
// started here. The service sends the browser back to the program through
// its URL scheme with a state and a proof, and the program confirms them
// with the user's session; such a return is taken only while a connection
// waits, only once, and, when the consent page named a state, only with
// that state, so that a link on a web page cannot confirm a connection the
// user did not make. One connection at a time (a new one replaces the one
// that waits); main thread only.
class GoogleCalendarReturn {
public:
    static GoogleCalendarReturn& shared();

    // A connection starts: its consent page is about to open in the browser.
    void expect(const QUrl& consent);
    // The state a return brings: true, ending the wait, when it is the
    // waiting connection's.
    bool take(const std::optional<QString>& state);
    bool isWaiting() const { return waiting_; }
    // Nothing waits any more.
    void forget();

private:
    bool waiting_ = false;
    std::optional<QString> state_;
};
