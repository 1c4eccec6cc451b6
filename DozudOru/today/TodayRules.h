#pragma once

#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/tasks/ActivityFeed.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/DueGroup.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "api/records/PresenceMode.h"
#include "api/records/Space.h"
#include "store/ItemChange.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What the Today screen shows, worked out from its state: the wording of
// timeline rows, where a row leads, the task lists of the day, the people's
// status lines and the names in the activity. Texts are in the current
// interface language.
namespace TodayRules {

// Activity groups shown while folded.
inline constexpr int foldedActivity = 5;
// Rows of the unscheduled section before its link to the whole list.
inline constexpr int unscheduledRows = 3;
// Rows a due list of the Today list or the board is handed at first, and
// a page beyond what its section or card reaches.
inline constexpr int dueRowsPage = 40;
// Rows of the board's later list before its link to every plan.
inline constexpr int upcomingRows = 3;
// A row's hue without one of its own or a space.
inline constexpr qint64 defaultHue = 210;

// Non-empty parts joined by " · ".
QString joinFacts(const QStringList& parts);

// "in 5 min", "in 2 h", "in 1 h 30 min" until the row starts.
QString soonText(const TodayTimeline::Entry& entry, const QDateTime& now);
// "All day", a due time, or "start–due", in the short time style of the
// desktop's locale.
QString timeText(const TodayTimeline::Entry& entry, const Calendar& calendar,
                 const QLocale& locale = QLocale::system());
std::optional<QString> spaceName(const QList<Space>& spaces, const QString& spaceId);
// The row's outside calendar, else its space's name, else nothing.
QString rowSubtitle(const TodayTimeline::Entry& entry, const QList<Space>& spaces);
// The time and the subtitle of a row.
QString rowDetail(const TodayTimeline::Entry& entry, const QList<Space>& spaces, const Calendar& calendar);
qint64 rowHue(const TodayTimeline::Entry& entry);
// The item of a known space or a held item (one of `held`, the ids of the
// items the list holds), else the event at its due time; none for a row
// without an item (it opens the calendar).
std::optional<Route> destination(const TodayTimeline::Entry& entry, const QList<Space>& spaces,
                                 const QSet<QString>& held);

// Open tasks without any date, within the filter, newest created first
// (equal moments by the greater id).
QList<Item> unscheduledItems(const QList<Item>& items, const std::optional<QString>& islandFilter,
                             const std::optional<QString>& me);
// The item ids of the rows on now and next.
QSet<QString> timelineItemIds(const TodayTimeline::Line& line);
// The ids of the items of `ordered` that entries of the line (past ones
// too) stand for.
QSet<QString> lineItemIds(const QList<Item>& ordered, const TodayTimeline::Line& line);
// The Today list's three due groups of `ordered` in one pass, within the
// filter, favourite spaces first; the today group leaves out what the
// timeline shows. The split holds for every moment from `now` to
// `holdsUntil` (the first due time of a today row, which then turns overdue,
// or the next day). The same pass makes the board's two lists: the open
// overdue and today items the timeline leaves out, as one list, and the
// open later ones.
struct DueSplit {
    ItemOrder::Order overdue;
    ItemOrder::Order today;
    ItemOrder::Order later;
    ItemOrder::Order boardNow;
    ItemOrder::Order boardLater;
    QDateTime from;
    QDateTime holdsUntil;

    const ItemOrder::Order& group(DueGroup group) const;
    bool holdsAt(const QDateTime& moment) const { return moment >= from && moment <= holdsUntil; }
};
DueSplit dueSplit(const ItemOrder::Order& ordered, const std::optional<QString>& islandFilter,
                  const QSet<QString>& onTimeline, const QSet<QString>& favoriteSpaces, const QDateTime& now,
                  const Calendar& calendar);
// Items of one due group on the Today list, as dueSplit sorts them.
ItemOrder::Order dueSection(const ItemOrder::Order& ordered, DueGroup group, const std::optional<QString>& islandFilter,
                            const TodayTimeline::Line& line, const QList<Space>& spaces, const QDateTime& now,
                            const Calendar& calendar);
QList<Item> dueSection(const QList<Item>& ordered, DueGroup group, const std::optional<QString>& islandFilter,
                       const TodayTimeline::Line& line, const QList<Space>& spaces, const QDateTime& now,
                       const Calendar& calendar);
QSet<QString> favoriteSpaceIds(const QList<Space>& spaces);
// What was completed on the day of `now`, whatever its status now: on which
// spaces, and a fingerprint of which items (the same for the same ids in any
// order), which tells a change of a long day without a set of its ids.
struct DoneToday {
    QSet<QString> spaces;
    qsizetype count = 0;
    quint64 fingerprint = 0;

    // From the set of the spaces and the ids, each once.
    static DoneToday of(QSet<QString> spaces, const QStringList& ids);
    bool sameItems(const DoneToday& other) const { return count == other.count && fingerprint == other.fingerprint; }
    bool operator==(const DoneToday&) const = default;
};
DoneToday doneToday(const QList<Item>& items, const QDateTime& now, const Calendar& calendar);
// What was completed within one day, kept from the store's changes rather
// than found again in the day's rows at each of them. Every change sets its
// row to the state after it, so a change taken twice, or one the rows took
// already, leaves the tally as it is: it starts from the day's rows and the
// changes since their read began, in order.
class DoneTally {
public:
    DoneTally(const QDateTime& from, const QDateTime& until) : from_(from.toMSecsSinceEpoch()), until_(until.toMSecsSinceEpoch()) {}
    void take(const QList<Item>& items);
    void take(const ItemChange& change);
    DoneToday done() const;
    qint64 from() const { return from_; }

private:
    void set(const QString& id, const std::optional<QString>& spaceId);

    qint64 from_;
    qint64 until_;
    // The island of each item completed within the day.
    QHash<QString, QString> spaceOf_;
    QHash<QString, qsizetype> perSpace_;
    quint64 fingerprint_ = 0;
};
// The key that restarts the timeline load: "<calendar revision>|<mine only>".
QString timelineKey(qint64 calendarRevision, bool mineOnly);

// "💻 Work 😊": the mode with its title and the mood, trimmed.
QString statusLine(const MemberPresence& person);
// The user's own status: the mode's emoji and its first-person text.
QString ownStatus(PresenceMode mode);
// "You", the circle member's name or alias, else "—".
QString personName(const std::optional<QString>& userId, const std::optional<QString>& me,
                   const QList<FamilyCircle>& circles);
// The activity grouped, then the groups of the island `filter` (all
// without one): a filter never joins entries that others stand between.
QList<ActivityFeed::Group> activityGroups(const QList<ActivityEntry>& activity, const std::optional<QString>& filter);
// The groups the activity section lists.
QList<ActivityFeed::Group> shownActivity(const QList<ActivityFeed::Group>& groups, bool showsAll);
// "Anna — Water the plants ×3".
QString activityTitle(const ActivityFeed::Group& group, const std::optional<QString>& me,
                      const QList<FamilyCircle>& circles);
// The time of the activity and its space.
QString activityDetail(const ActivityFeed::Group& group, const QList<Space>& spaces, const Calendar& calendar);

}  // namespace TodayRules
