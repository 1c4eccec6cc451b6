#include "DozudOru/booking/google/GoogleCalendarReturn.h"

#include "ZazorKit/session/Session.h"

#include <QtCore/QUrlQuery>

GoogleCalendarReturn& GoogleCalendarReturn::shared()
{
    static GoogleCalendarReturn instance;
    return instance;
}

void GoogleCalendarReturn::expect(const QUrl& consent, const QDateTime& now)
{
    const QStringList states = QUrlQuery(consent).allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    forget();
    if (!states.isEmpty() && !states.first().isEmpty())
        state_ = states.first();
    until_ = now.addSecs(waitSeconds);
}

bool GoogleCalendarReturn::take(const std::optional<QString>& state, const QDateTime& now)
{
    if (!isWaiting(now) || !state_ || state != state_) {
        // A wait past its time is over for good.
        if (until_.isValid() && now >= until_)
            forget();
        return false;
    }
    forget();
    return true;
}

bool GoogleCalendarReturn::takeFailure(const QDateTime& now)
{
    const bool waited = isWaiting(now);
    if (waited || (until_.isValid() && now >= until_))
        forget();
    return waited;
}

bool GoogleCalendarReturn::isWaiting(const QDateTime& now) const
{
    return until_.isValid() && now < until_;
}

void GoogleCalendarReturn::forget()
{
    state_.reset();
    until_ = QDateTime();
}

void GoogleCalendarReturn::follow(Session& session)
{
    const auto account = [](const Session& from) {
        const std::optional<AuthUser> user = from.user();
        return user ? user->id : QString();
    };
    QObject::connect(&session, &Session::stateChanged, &session,
                     [&session, account, shown = std::make_shared<QString>(account(session))] {
                         const QString now = account(session);
                         if (now != *shown)
                             GoogleCalendarReturn::shared().forget();
                         *shown = now;
                     });
}
