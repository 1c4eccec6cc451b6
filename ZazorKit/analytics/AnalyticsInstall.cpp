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

using namespace analytics_install;

QString AnalyticsInstall::anonId(const AnalyticsKeychain& keychain)
{
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{8,64}")));
    const std::optional<QString> stored = keychain.string(anonIdItem, true);
    if (stored && valid.match(*stored).hasMatch())
        return *stored;
    return storeNewAnonId(keychain);
}

QString AnalyticsInstall::identity(const std::optional<QString>& accountId, const AnalyticsKeychain& keychain)
{
    const std::optional<QString> linked = keychain.string(linkedAccountItem, true);
    if (!linked || linked == accountId) {
        if (accountId)
            keychain.set(*accountId, linkedAccountItem);
        return anonId(keychain);
    }
    keychain.remove(linkedAccountItem);
    storeNewAnonId(keychain);
    if (accountId)
        keychain.set(*accountId, linkedAccountItem);
    return anonId(keychain);
}
