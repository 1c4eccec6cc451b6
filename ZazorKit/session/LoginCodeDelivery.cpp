/*
 * Tracks one cooldown for one address at a time: a sent code or a refusal overwrites both, and the
 * remaining time is computed from the caller's clock on demand.
 */
#include "ZazorKit/session/LoginCodeDelivery.h"

#include "api/records/CodeRequestResult.h"

#include <algorithm>

namespace login_code_delivery {

constexpr qint64 longestWait = 60;

// Zero or a negative wait becomes 1 second, and 600 becomes 60.
qint64 clampedWait(qint64 seconds)
{
    return std::clamp<qint64>(seconds, 1, longestWait);
}

}  // namespace login_code_delivery

void LoginCodeDelivery::sent(const CodeRequestResult& answer, const QString& address, const QDateTime& now)
{
    channel = answer.channel.value_or(LoginCodeChannel::email);
    email = normalized(address);
    nextRequestAt =
        now.addSecs(login_code_delivery::clampedWait(answer.resendAfterSeconds.value_or(login_code_delivery::longestWait)));
}

// Leaves `channel` alone, since no new code went out.
void LoginCodeDelivery::wait(const QString& address, qint64 seconds, const QDateTime& now)
{
    email = normalized(address);
    nextRequestAt = now.addSecs(login_code_delivery::clampedWait(seconds));
}

qint64 LoginCodeDelivery::remainingSeconds(const QString& address, const QDateTime& now) const
{
    if (normalized(address) != email)
        return 0;
    const qint64 ms = now.msecsTo(nextRequestAt);
    if (ms <= 0)
        return 0;
    // Rounds up so that 0 appears only when the wait is over: 1 ms gives 1 and 1001 ms gives 2.
    return (ms + 999) / 1000;
}

QString LoginCodeDelivery::normalized(const QString& address)
{
    return address.trimmed().toLower();
}

QDateTime LoginCodeDelivery::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}
