#include "DozudOru/guest/GuestMomentRules.h"

#include <QtCore/QSettings>
#include <QtCore/QStringList>

namespace guest_moment_rules {

constexpr qint64 declinePause = 1209600;   // 14 days
constexpr qint64 proactivePause = 259200;  // 3 days

// A stored date; anything else reads as none.
std::optional<QDateTime> dateAt(QSettings& defaults, const QString& key)
{
    const QVariant value = defaults.value(key);
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    const QDateTime date = value.toDateTime();
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

bool within(const std::optional<QDateTime>& since, const QDateTime& now, qint64 seconds)
{
    return since && since->secsTo(now) < seconds;
}

}  // namespace guest_moment_rules

namespace GuestMomentRules {

QString rawValue(GuestMoment moment)
{
    switch (moment) {
    case GuestMoment::invite:
        return QStringLiteral("invite");
    case GuestMoment::device:
        return QStringLiteral("device");
    case GuestMoment::cloud:
        return QStringLiteral("cloud");
    case GuestMoment::keep:
        return QStringLiteral("keep");
    case GuestMoment::account:
        return QStringLiteral("account");
    }
    return {};
}

GuestMoment moment(const QString& route)
{
    const QStringList parts = route.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto names = [&parts](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            if (parts.contains(QLatin1String(word)))
                return true;
        }
        return false;
    };
    if (names({"circles", "invites", "people", "persons"}))
        return GuestMoment::invite;
    if (names({"ai", "assistant"}))
        return GuestMoment::cloud;
    if (names({"telegram"}))
        return GuestMoment::device;
    if (parts.size() >= 2 && parts.at(0) == QLatin1String("me") && parts.at(1) == QLatin1String("calendar"))
        return GuestMoment::device;
    return GuestMoment::account;
}

bool mayShow(GuestMoment moment, bool proactive, const QDateTime& now, QSettings& defaults)
{
    using namespace guest_moment_rules;
    const QString declined = QStringLiteral("guest.moment.") + rawValue(moment) + QStringLiteral(".declinedAt");
    if (within(dateAt(defaults, declined), now, declinePause))
        return false;
    if (proactive && within(dateAt(defaults, QStringLiteral("guest.moment.proactiveAt")), now, proactivePause))
        return false;
    return true;
}

}  // namespace GuestMomentRules
