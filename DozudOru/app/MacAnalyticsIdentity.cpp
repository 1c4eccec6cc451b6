/*
 * Keeps a random id in the settings and replaces it when the linked account changes. identity
 * first settles the stored link, then reads the id through anonymousId, which creates one if no
 * usable id is stored.
 */
#include "DozudOru/app/MacAnalyticsIdentity.h"

#include <QtCore/QSettings>
#include <QtCore/QUuid>

namespace mac_analytics_identity {

const QString anonIdKey = QStringLiteral("analytics.mac.anonId");
const QString linkedKey = QStringLiteral("analytics.mac.linkedAccount");

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

}  // namespace mac_analytics_identity

namespace MacAnalyticsIdentity {

QString anonymousId(QSettings& defaults)
{
    using namespace mac_analytics_identity;
    const QVariant stored = defaults.value(anonIdKey);
    // A value of another type, or text that is not a UUID, is overwritten below with a new id.
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (!QUuid::fromString(text).isNull())
            return text;
    }
    const QString id = newId();
    defaults.setValue(anonIdKey, id);
    return id;
}

QString identity(const std::optional<QString>& linkedAccount, QSettings& defaults)
{
    using namespace mac_analytics_identity;
    const QVariant stored = defaults.value(linkedKey);
    const std::optional<QString> linked =
        stored.typeId() == QMetaType::QString ? std::optional<QString>(stored.toString()) : std::nullopt;
    // Starting signed out with id 1, a sign-in as A keeps 1, a switch to B gives 2 and a sign-out
    // gives 3. Calling again with the same account changes nothing.
    if (!linked) {
        if (linkedAccount)
            defaults.setValue(linkedKey, *linkedAccount);
    } else if (!linkedAccount) {
        defaults.setValue(anonIdKey, newId());
        defaults.remove(linkedKey);
    } else {
        if (*linkedAccount != *linked)
            defaults.setValue(anonIdKey, newId());
        defaults.setValue(linkedKey, *linkedAccount);
    }
    return anonymousId(defaults);
}

QString renew(QSettings& defaults)
{
    using namespace mac_analytics_identity;
    defaults.remove(linkedKey);
    const QString id = newId();
    defaults.setValue(anonIdKey, id);
    return id;
}

}  // namespace MacAnalyticsIdentity
