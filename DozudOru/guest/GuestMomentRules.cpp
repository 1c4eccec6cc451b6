/*
 * Turns the guest memory and the current time into yes-or-no answers, and routes into moments. The
 * time is passed in rather than read, so that one evaluation compares its dates with the same
 * `now`. The pauses share one helper, within, where a missing date blocks nothing. FamilyDays
 * gathers creation days until it has enough, and the list overloads of familyDue end in the one
 * that takes such a count.
 */
#include "DozudOru/guest/GuestMomentRules.h"

#include "DozudOru/guest/GuestMomentMemory.h"
#include "api/records/Item.h"

#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QStringList>

namespace guest_moment_rules {

constexpr qint64 declinePause = 1209600;   // 14 days
constexpr qint64 proactivePause = 259200;  // 3 days
constexpr qint64 keepPause = 604800;       // 7 days
constexpr qint64 familyWindow = 1209600;   // 14 days
constexpr qint64 familyPause = 604800;     // 7 days
constexpr int completedForKeep = 3;
constexpr int keepShowings = 2;
constexpr int familyDays = 3;
constexpr int familyRefusals = 2;

// True while fewer than `seconds` have passed: at exactly 259200 the three-day pause is over. A
// date ahead of `now` gives a negative distance and so counts as within.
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
    // Reached only by a value outside the enumeration.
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
    // The order decides when several words occur: "circles/c1/ai" leads to invite, since this test
    // comes before the one for ai.
    if (names({"circles", "invites", "people", "persons"}))
        return GuestMoment::invite;
    if (names({"ai", "assistant"}))
        return GuestMoment::cloud;
    if (names({"telegram"}))
        return GuestMoment::device;
    // Both parts must stand at the head of the route: "/me/calendar/x" matches, as the empty part
    // before the first slash is skipped, but "x/me/calendar" falls through to account.
    if (parts.size() >= 2 && parts.at(0) == QLatin1String("me") && parts.at(1) == QLatin1String("calendar"))
        return GuestMoment::device;
    return GuestMoment::account;
}

bool allowed(GuestMoment moment, bool proactive, const QDateTime& now, QSettings& defaults)
{
    using guest_moment_rules::within;
    if (within(GuestMomentMemory::declinedAt(moment, defaults), now, guest_moment_rules::declinePause))
        return false;
    if (proactive && within(GuestMomentMemory::proactiveAt(defaults), now, guest_moment_rules::proactivePause))
        return false;
    return true;
}

bool keepDue(const QDateTime& now, QSettings& defaults)
{
    using guest_moment_rules::within;
    // Read first: the first evaluation stores its date whatever follows.
    const qsizetype completed = GuestMomentMemory::completed(defaults).size();
    const QDateTime firstOpen = GuestMomentMemory::firstOpenAt(now, defaults);
    // Either condition is enough to go on: three completed items on the first day, or none at all
    // once 259200 seconds have passed since the first evaluation.
    if (completed < guest_moment_rules::completedForKeep && firstOpen.secsTo(now) < guest_moment_rules::proactivePause)
        return false;
    if (GuestMomentMemory::keepShown(defaults) >= guest_moment_rules::keepShowings)
        return false;
    if (within(GuestMomentMemory::keepShownAt(defaults), now, guest_moment_rules::keepPause))
        return false;
    return !within(GuestMomentMemory::proactiveAt(defaults), now, guest_moment_rules::proactivePause);
}

QDateTime familyWindowStart(const QDateTime& now)
{
    return now.addSecs(-guest_moment_rules::familyWindow);
}

// The cut-off is kept in milliseconds since the epoch, so comparing with it does not depend on a
// time zone; the zone serves only to name the day.
FamilyDays::FamilyDays(const QDateTime& now, const Calendar& calendar)
    : cutOff_(familyWindowStart(now).toMSecsSinceEpoch()), zone_(calendar.timeZone())
{
}

bool FamilyDays::add(const QDateTime& created)
{
    if (!enough() && created.isValid() && created.toMSecsSinceEpoch() >= cutOff_)
        days_.insert(created.toTimeZone(zone_).date());
    return enough();
}

bool FamilyDays::enough() const
{
    return days_.size() >= guest_moment_rules::familyDays;
}

bool familyDue(const QList<Item>& items, const QDateTime& now, QSettings& defaults, const Calendar& calendar)
{
    FamilyDays days(now, calendar);
    for (const Item& item : items) {
        if (days.add(item.createdAt))
            break;
    }
    return familyDue(days, now, defaults);
}

bool familyDue(const QList<QDateTime>& created, const QDateTime& now, QSettings& defaults, const Calendar& calendar)
{
    FamilyDays days(now, calendar);
    for (const QDateTime& at : created) {
        if (days.add(at))
            break;
    }
    return familyDue(days, now, defaults);
}

bool familyDue(const FamilyDays& days, const QDateTime& now, QSettings& defaults)
{
    // Two refusals end the card for good, as the pause below is then not consulted.
    if (!days.enough() || GuestMomentMemory::familyLater(defaults) >= guest_moment_rules::familyRefusals)
        return false;
    return !guest_moment_rules::within(GuestMomentMemory::familyLaterAt(defaults), now, guest_moment_rules::familyPause);
}

}  // namespace GuestMomentRules
