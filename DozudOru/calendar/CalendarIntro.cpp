/*
 * Works out from the user's circles and a count of calendars which of three first steps are done,
 * and which one to suggest next. The constructor derives all the fields in one pass; doneCount()
 * and step() only read them. The remembered step and the current day come in as arguments, so
 * nothing here reads a clock or a store.
 */
#include "DozudOru/calendar/CalendarIntro.h"

#include "l10n/generated/Members.h"

#include <QtCore/QSet>

namespace {

// An unset flag counts as not sharing.
bool sharesBusy(const FamilyCircleMember& member)
{
    return member.sharesBusy.value_or(false);
}

QString displayName(const FamilyCircleMember& member)
{
    if (member.alias)
        return *member.alias;
    if (member.name)
        return *member.name;
    return L10n::Members::unnamed();
}

}  // namespace

CalendarIntro::CalendarIntro(const QList<FamilyCircle>& circles, const std::optional<QString>& userId,
                             int calendarCount)
{
    connect = calendarCount > 0;
    QList<FamilyCircle> mine;
    if (userId) {
        for (const FamilyCircle& circle : circles) {
            for (const FamilyCircleMember& member : circle.members) {
                // Only circles in which the user is an active member count; leaving the loop at
                // the match keeps a circle from being added twice. Without a user identifier the
                // list stays empty, so `share` and `people` stay false and there is no circle to
                // invite into.
                if (member.userId == *userId && member.isActive()) {
                    mine.append(circle);
                    break;
                }
            }
        }
    }
    QSet<QString> taken;
    for (const FamilyCircle& circle : std::as_const(mine)) {
        for (const FamilyCircleMember& member : circle.members) {
            // Dereferencing is sound here, since `mine` has circles only when the identifier is
            // set. Sharing in a single circle is enough, and the user never gets into `names`.
            if (member.userId == *userId) {
                share = share || sharesBusy(member);
                continue;
            }
            // Someone who shares in two circles is listed once, under the name from the first.
            if (member.isActive() && sharesBusy(member) && !taken.contains(member.userId)) {
                taken.insert(member.userId);
                names.append(displayName(member));
            }
        }
        if (!inviteCircle && circle.kind != QStringLiteral("solo"))
            inviteCircle = circle;
    }
    people = !names.isEmpty();
}

int CalendarIntro::doneCount() const
{
    return int(connect) + int(share) + int(people);
}

std::optional<QString> CalendarIntro::step(const std::optional<QString>& memory, const QString& today) const
{
    std::optional<QString> current;
    if (!connect)
        current = QStringLiteral("connect");
    else if (!share)
        current = QStringLiteral("share");
    else if (!people)
        current = QStringLiteral("people");
    if (!current || !memory)
        return current;
    // Split once at the first bar, empty pieces dropped.
    QStringList pieces;
    const qsizetype bar = memory->indexOf(QLatin1Char('|'));
    if (bar < 0) {
        pieces.append(*memory);
    } else {
        pieces.append(memory->left(bar));
        pieces.append(memory->mid(bar + 1));
    }
    pieces.removeAll(QString());
    // The step introduced last stays visible, on the same day and later.
    if (pieces.isEmpty() || pieces.first() == *current)
        return current;
    // With memory "connect|<today>" and "share" now open, nothing is shown until the day key
    // changes. A memory without a bar has only a step, which matches no day, so the new step
    // appears at once.
    if (pieces.last() == today)
        return std::nullopt;
    return current;
}
