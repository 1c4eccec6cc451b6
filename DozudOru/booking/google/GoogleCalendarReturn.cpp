#include "DozudOru/booking/google/GoogleCalendarReturn.h"

#include <QtCore/QUrlQuery>

GoogleCalendarReturn& GoogleCalendarReturn::shared()
{
    static GoogleCalendarReturn instance;
    return instance;
}

void GoogleCalendarReturn::expect(const QUrl& consent)
{
    const QStringList states =
        QUrlQuery(consent).allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    waiting_ = true;
    state_ = states.isEmpty() ? std::nullopt : std::optional<QString>(states.first());
}

bool GoogleCalendarReturn::take(const std::optional<QString>& state)
{
    if (!waiting_ || (state_ && state != state_))
        return false;
    forget();
    return true;
}

void GoogleCalendarReturn::forget()
{
    waiting_ = false;
    state_.reset();
}
