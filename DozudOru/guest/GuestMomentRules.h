#pragma once

#include "DozudOru/guest/GuestMoment.h"
#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

class QSettings;
struct Item;

// The decisions over what guest mode has already offered: which moment a
// refused request leads to, whether a moment may be offered now, and when
// the two Today cards are due. They read the guest memory in the user
// defaults and change nothing, except that the keep rule's first
// evaluation records the first-open date.
namespace GuestMomentRules {

// The moment's word in the memory's keys and in analytics.
QString rawValue(GuestMoment moment);

// The route of a refused request ("circles/c1/invites"): circles,
// invitations or people lead to inviting, the assistant to the cloud, the
// messenger and the device calendar to another device, anything else to
// the account. Parts are compared exactly.
GuestMoment moment(const QString& route);

// Not within 14 days of the guest declining that moment (a date in the
// future counts as recent), nor, for an offer the application makes by
// itself (proactive), within 3 days of the last such offer.
bool allowed(GuestMoment moment, bool proactive, const QDateTime& now, QSettings& defaults);

// The keep card: three items completed, or 3 days since the first
// evaluation; shown at most twice, 7 days apart, and not within 3 days of
// the last proactive offer.
bool keepDue(const QDateTime& now, QSettings& defaults);

// The days of `calendar` the family card counts, creation time after
// creation time: those within the last 14 days, up to the three it wants,
// after which the rest of a long list need not be looked at.
class FamilyDays {
public:
    explicit FamilyDays(const QDateTime& now, const Calendar& calendar = Calendar::current());
    // Counts the day of one made at `created`; whether there are enough.
    bool add(const QDateTime& created);
    bool enough() const;

private:
    qint64 cutOff_;
    QTimeZone zone_;
    QSet<QDate> days_;
};

// The family card: items created on at least three different days (of
// `calendar`) within the last 14 days, "later" chosen less than twice and
// not within the last 7 days.
bool familyDue(const QList<Item>& items, const QDateTime& now, QSettings& defaults,
               const Calendar& calendar = Calendar::current());
// The same from the items' creation times.
bool familyDue(const QList<QDateTime>& created, const QDateTime& now, QSettings& defaults,
               const Calendar& calendar = Calendar::current());
// The same from the days counted.
bool familyDue(const FamilyDays& days, const QDateTime& now, QSettings& defaults);
// The start of those 14 days.
QDateTime familyWindowStart(const QDateTime& now);

}  // namespace GuestMomentRules
