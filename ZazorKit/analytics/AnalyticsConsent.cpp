/*
 * Derives separate permissions to collect and to send from a settings flag and a keychain item.
 * With no answer stored, collecting is allowed and sending is not; a decline stops both, and a
 * true flag without its keychain item still allows collecting only.
 */
#include "ZazorKit/analytics/AnalyticsConsent.h"

#include "platform/clock/Clock.h"

#include <QtCore/QSettings>

namespace analytics_consent {
const QString grantItem = QStringLiteral("grant");
const QString grantValue = QStringLiteral("v1");
}  // namespace analytics_consent

AnalyticsConsent::AnalyticsConsent(QSettings& settings, AnalyticsKeychain keychain, Clock& clock)
    : settings_(settings), keychain_(std::move(keychain)), clock_(clock)
{
}

std::optional<bool> AnalyticsConsent::storedAnswer() const
{
    const QVariant value = settings_.value(QLatin1String(key));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text-based settings formats give the flag back as a word.
    const QString word = value.toString();
    if (word == QLatin1String("true"))
        return true;
    if (word == QLatin1String("false"))
        return false;
    // A missing value or any other word counts as no answer.
    return std::nullopt;
}

bool AnalyticsConsent::keychainGrant() const
{
    return keychain_.string(analytics_consent::grantItem, false) == analytics_consent::grantValue;
}

bool AnalyticsConsent::hasChoice() const
{
    const std::optional<bool> answer = storedAnswer();
    // A decline stands by itself; only a grant needs the keychain item.
    return answer && (!*answer || keychainGrant());
}

bool AnalyticsConsent::mayCollect() const
{
    // An empty optional differs from false, so an unanswered question passes here, while in
    // isAllowed it fails the comparison with true.
    return storedAnswer() != false;
}

bool AnalyticsConsent::isAllowed() const
{
    return storedAnswer() == true && keychainGrant();
}

std::optional<QDateTime> AnalyticsConsent::startedAt() const
{
    const QVariant value = settings_.value(QLatin1String(sinceKey));
    // A value that does not come back as a QDateTime, such as plain text, counts as no date.
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return std::nullopt;
    return value.toDateTime();
}

void AnalyticsConsent::save(bool granted)
{
    // The item is stored before the flag turns true, and on a decline the flag turns false before
    // the item is removed.
    if (granted)
        keychain_.set(analytics_consent::grantValue, analytics_consent::grantItem);
    settings_.setValue(QLatin1String(key), granted);
    if (!granted) {
        settings_.remove(QLatin1String(sinceKey));
        keychain_.remove(analytics_consent::grantItem);
        return;
    }
    settings_.setValue(QLatin1String(sinceKey), clock_.now());
}
