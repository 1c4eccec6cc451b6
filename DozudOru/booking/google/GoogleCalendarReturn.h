#pragma once

#include <QtCore/QDateTime>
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
// make. A consent page without a state leaves nothing to match: no return
// is taken for it. A return with neither state nor proof (the browser gave
// up, or the user declined) ends the wait as a failed connection. The wait
// ends after ten minutes and when the account
// that started it signs out or changes. One connection at a time (a new
// one replaces the one that waits); main thread only.
class GoogleCalendarReturn {
public:
    static constexpr qint64 waitSeconds = 10 * 60;

    static GoogleCalendarReturn& shared();

    // A connection starts at `now`: its consent page is about to open in
    // the browser.
    void expect(const QUrl& consent, const QDateTime& now);
    // The state a return brings at `now`: true, ending the wait, when it is
    // the waiting connection's.
    bool take(const std::optional<QString>& state, const QDateTime& now);
    // A return that brought neither state nor proof at `now`: true, ending
    // the wait, when a connection waits (it failed).
    bool takeFailure(const QDateTime& now);
    bool isWaiting(const QDateTime& now) const;
    // Nothing waits any more.
    void forget();
    // Ends the wait whenever the account of `session` signs out or another
    // takes its place.
    void follow(Session& session);

private:
    // The waiting connection's state; none when its consent page named none.
    std::optional<QString> state_;
    // Until when a connection waits; invalid when none does.
    QDateTime until_;
};
