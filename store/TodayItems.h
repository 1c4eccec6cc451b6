#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class LocalStore;

// The first rows of the Today list's sections (overdue, today and later) and
// how many each holds, read through the due-time index with a limit, so that
// a first screen decodes only the rows it shows. The list of all spaces holds
// every open item that concerns the user; the sections' rows are those of
// its items due before `limit` (or without a due time yet not unscheduled),
// in the list's own order: favourite spaces first, then (when asked)
// important ones, then by due time, creation time (newest first when asked)
// and id.
class TodayItems {
public:
    struct Query {
        // Only the items that concern this user (Item::concerns).
        QString userId;
        // Only those assigned to this user.
        std::optional<QString> assignee;
        // The sections within this space only (the totals are not).
        std::optional<QString> spaceId;
        QStringList favoriteSpaceIds;
        bool importantFirst = false;
        bool newFirst = false;
        QDateTime now;
        // The start of the next day and the end of the days the list looks ahead.
        QDateTime tomorrow;
        QDateTime limit;
        // Items the today section leaves out (those the timeline shows).
        QStringList excludedIds;
        // The plain items (no repeat, start or schedule) due before this are
        // on the timeline as well, which a first read of its lines counts
        // without naming them (TodayLines).
        std::optional<QDateTime> plainOnTimelineBefore;
        // Rows read per section.
        int rows = 0;

        bool operator==(const Query&) const = default;
    };
    struct Section {
        QList<Item> first;
        qint64 count = 0;

        bool operator==(const Section&) const = default;
    };
    struct Summary {
        Section overdue;
        Section today;
        Section later;
        // Every item the list holds (due past `limit` and unscheduled ones
        // too), and those due before `limit`, in every space.
        qint64 listed = 0;
        qint64 dueBeforeLimit = 0;
        // Today's section before the excluded items are left out.
        qint64 todayAll = 0;
        // Of those, the plain items due before this moment (the query's
        // `plainOnTimelineBefore` when read).
        std::optional<QDateTime> plainCountedBefore;
        qint64 todayPlain = 0;

        bool operator==(const Summary&) const = default;
    };

    // Throws what the store's reads throw. `counted`, a summary of the same
    // query save what it excludes and its rows, gives the counts that do not
    // depend on those, which are then not read again.
    static Summary read(LocalStore& store, const Query& query, const Summary* counted = nullptr);
    // Whether the counts of a read of `a` hold for `b`.
    static bool sameCounts(const Query& a, const Query& b);
    // The open items due from the query's `limit` on, concerning the user
    // (assigned as asked, in the query's space when given), which the list
    // leaves out: how many, and the first `rows` in the list's order.
    static Section upcoming(LocalStore& store, const Query& query);
    // Only what `upcoming` reads of `query`: queries alike in it have the
    // same upcoming items.
    static Query upcomingPart(const Query& query);
    // Which of `ids` the list holds (in any space).
    static QSet<QString> listedIds(LocalStore& store, const Query& query, const QStringList& ids);
};
