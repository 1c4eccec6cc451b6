#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class Session;

// The return from the browser of a calendar connection that the user
// started here. The service sends the browser back to the program through
// its URL scheme with a state and a proof, and the program confirms them
// with the user's session; such a return is taken only while a connection
// waits, only once, and only with the state its consent page named, so
// that a link on a web page cannot confirm a connection the user did not
// make. A consent page that names no state leaves nothing to match: the
// first return that brings a state is taken then. A return with neither
// state nor proof (the browser gave up, or the user declined) ends the wait
// as a failed connection.
//
// The wait is kept in the user defaults, so that it outlasts a restart (the
// return may be what starts the program again) and a consent that takes
// the user long; it ends when taken, when a new connection starts, and when
// the account that started it signs out or another takes its place. One
// connection at a time; main thread only.
class GoogleCalendarReturn {
public:
    static GoogleCalendarReturn& shared();

    // A connection starts: its consent page is about to open in the browser.
    void expect(const QUrl& consent);
    // The state a return brings: true, ending the wait, when it is the
    // waiting connection's.
    bool take(const std::optional<QString>& state);
    // A return that brought neither state nor proof: true, ending the wait,
    // when a connection waits (it failed).
    bool takeFailure();
    bool isWaiting() const;
    // Nothing waits any more.
    void forget();
    // Ends the wait whenever the account of `session` signs out or another
    // takes its place; the wait belongs to the account signed in when it
    // starts.
    void follow(Session& session);

private:
    QPointer<Session> session_;
};
