/*
 * Remembers in the user defaults that a calendar connection is waiting for the browser, and
 * decides whether a return belongs to it. The presence of the account key is the wait itself,
 * whatever its value; the state key only narrows which return fits. expect writes both, take and
 * takeFailure end the wait, and follow drops it when the session's account no longer matches the
 * stored one.
 */
#include "DozudOru/booking/google/GoogleCalendarReturn.h"

#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/session/Session.h"

#include <QtCore/QSettings>
#include <QtCore/QUrlQuery>

namespace google_calendar_return {

// The account a connection waits for ("" for none signed in); present
// while one waits.
const QString accountKey = QStringLiteral("googleCalendar.waitingAccount");
// The state its consent page named; absent when it named none.
const QString stateKey = QStringLiteral("googleCalendar.waitingState");

// Without a user this is a null QString, which Qt compares as equal to the stored "".
QString accountOf(const Session::State& state)
{
    return state.user() ? state.user()->id : QString();
}

}  // namespace google_calendar_return

GoogleCalendarReturn& GoogleCalendarReturn::shared()
{
    static GoogleCalendarReturn instance;
    return instance;
}

void GoogleCalendarReturn::expect(const QUrl& consent)
{
    using namespace google_calendar_return;
    const QStringList states = QUrlQuery(consent).allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    // Removes the old state as well: if the new consent page names none, a leftover one would make
    // take refuse the new return.
    forget();
    QSettings& defaults = UserDefaults::standard();
    defaults.setValue(accountKey, session_ ? accountOf(session_->state()) : QString());
    if (!states.isEmpty() && !states.first().isEmpty())
        defaults.setValue(stateKey, states.first());
}

bool GoogleCalendarReturn::take(const std::optional<QString>& state)
{
    if (!isWaiting() || !state || state->isEmpty())
        return false;
    const QVariant expected = UserDefaults::standard().value(google_calendar_return::stateKey);
    // An invalid QVariant means no state was stored. With "abc" stored, a return with "xyz" is
    // refused and the wait goes on, so the right return can still come.
    if (expected.isValid() && expected.toString() != *state)
        return false;
    forget();
    return true;
}

bool GoogleCalendarReturn::takeFailure()
{
    // Read before forget, which removes the key that isWaiting looks for.
    const bool waited = isWaiting();
    forget();
    return waited;
}

bool GoogleCalendarReturn::isWaiting() const
{
    return UserDefaults::standard().contains(google_calendar_return::accountKey);
}

void GoogleCalendarReturn::forget()
{
    QSettings& defaults = UserDefaults::standard();
    defaults.remove(google_calendar_return::accountKey);
    defaults.remove(google_calendar_return::stateKey);
}

void GoogleCalendarReturn::follow(Session& session)
{
    session_ = &session;
    QObject::connect(&session, &Session::stateChanged, &session, [this, &session] {
        using namespace google_calendar_return;
        // A start passes through loading before the account it restores.
        if (session.state().kind() == Session::State::Kind::loading)
            return;
        const QVariant waiting = UserDefaults::standard().value(accountKey);
        // A wait stored for "u1" ends when the account becomes "u2" or "". One started with nobody
        // signed in ends when somebody signs in.
        if (waiting.isValid() && waiting.toString() != accountOf(session.state()))
            forget();
    });
}
