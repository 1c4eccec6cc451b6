/*
 * Ties a random identifier in the keychain to the last linked account. identity settles the link
 * first, renewing the identifier if the account differs, and then reads it through anonId, which
 * creates one when none is usable.
 */
#include "ZazorKit/analytics/AnalyticsInstall.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

namespace analytics_install {
const QString anonIdItem = QStringLiteral("anonId");
const QString linkedAccountItem = QStringLiteral("linkedAccount");

QString storeNewAnonId(const AnalyticsKeychain& keychain)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    keychain.set(id, anonIdItem);
    return id;
}
}  // namespace analytics_install

QString AnalyticsInstall::anonId(const AnalyticsKeychain& keychain)
{
    // The whole text must match: a UUID without braces has 36 characters and passes, while an
    // empty or 7-character item is replaced.
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{8,64}")));
    const std::optional<QString> stored = keychain.string(analytics_install::anonIdItem, true);
    if (stored && valid.match(*stored).hasMatch())
        return *stored;
    return analytics_install::storeNewAnonId(keychain);
}

QString AnalyticsInstall::identity(const std::optional<QString>& accountId, const AnalyticsKeychain& keychain)
{
    const std::optional<QString> linked = keychain.string(analytics_install::linkedAccountItem, true);
    // An empty accountId never equals a stored link, so signing out takes the path below.
    if (!linked || linked == accountId) {
        if (accountId)
            keychain.set(*accountId, analytics_install::linkedAccountItem);
        return anonId(keychain);
    }
    keychain.remove(analytics_install::linkedAccountItem);
    analytics_install::storeNewAnonId(keychain);
    // After a sign-out no link is left, so the next account to sign in keeps this new identifier.
    if (accountId)
        keychain.set(*accountId, analytics_install::linkedAccountItem);
    return anonId(keychain);
}
