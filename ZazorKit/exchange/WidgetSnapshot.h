#pragma once

#include "ZazorKit/exchange/WidgetAction.h"
#include "ZazorKit/exchange/WidgetCapture.h"
#include "ZazorKit/exchange/WidgetListCounts.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class Calendar;
struct Item;
struct Space;

// Everything the widgets may show, prepared by the application, plus what
// the widgets hand back (captures and pending actions). The file
// "widget-snapshot.json" of the exchange folder holds exactly one.
struct WidgetSnapshot {
    // One item line.
    struct Entry {
        QString id;
        QString title;
        std::optional<QString> place;
        std::optional<QDateTime> dueAt;
        std::optional<QDateTime> startAt;
        bool hasClock = false;
        bool overdue = false;
        bool done = false;
        std::optional<QDateTime> completedAt;
        std::optional<qint64> version;
        std::optional<QString> ownerId;
        std::optional<bool> canMoveToMorning;

        // The start time when there is one, else the due time.
        std::optional<QDateTime> scheduleAt() const { return startAt ? startAt : dueAt; }

        static Entry fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
        bool operator==(const Entry& other) const;
    };

    // The island picture the widgets draw.
    struct Island {
        QString name;
        QString theme;
        QString house;
        QString left;
        QString right;
        qint64 seed = 0;

        static Island fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
        bool operator==(const Island& other) const;
    };

    // One habit line.
    struct Habit {
        QString id;
        QString title;
        QString symbol;
        QString kind;
        std::optional<QString> today;
        QString day;
        QString line;
        qint64 streak = 0;
        QString stage;
        std::optional<QString> ownerId;

        // The mark for `dayKey`, which is `today` only on the line's own day.
        std::optional<QString> shown(const QString& dayKey) const;
        // The marks offered as quick buttons.
        QStringList quick() const;

        static Habit fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
        bool operator==(const Habit& other) const;
    };

    QDateTime createdAt;
    QString locale;
    QList<Entry> open;
    QList<Entry> doneToday;
    QList<Entry> tips;
    std::optional<Island> island;
    std::optional<qint64> energy;
    std::optional<QString> accountId;
    std::optional<QString> ownerId;
    std::optional<QList<Entry>> upcoming;
    std::optional<QList<Habit>> habits;
    std::optional<QString> captureSpaceId;
    std::optional<QList<WidgetCapture>> captures;
    std::optional<qint64> watchMoreCount;
    std::optional<QList<Entry>> unscheduled;
    std::optional<qint64> watchUnscheduledMoreCount;
    std::optional<qint64> watchHabitMoreCount;
    std::optional<QStringList> retiredWatchOwners;
    std::optional<QList<WidgetAction>> actions;
    // The entries of a list beyond those it holds (a built snapshot lists at
    // most `listLimit` of each kind, see build with counts); absent when the
    // list holds them all.
    std::optional<qint64> openMoreCount;
    std::optional<qint64> doneTodayMoreCount;
    std::optional<qint64> upcomingMoreCount;
    std::optional<qint64> unscheduledMoreCount;

    // The most entries a built snapshot lists of one kind: as many as the
    // longest list any reader shows (the watch copy's open tasks). Whole
    // lists cost a heavy account (100,000 items) over a second on the
    // window's thread at every refresh and a file of some 13 MB, against
    // well under a millisecond and 45 kB cut (bench/StoreBench.cpp).
    static constexpr int listLimit = 50;

    WidgetSnapshot() = default;
    WidgetSnapshot(QDateTime createdAt, QString locale, QList<Entry> open, QList<Entry> doneToday, QList<Entry> tips,
                   std::optional<Island> island = std::nullopt, std::optional<qint64> energy = std::nullopt);

    // No content: created at the first instant of year 1, locale "ru".
    static const WidgetSnapshot& empty();

    // Open and done-today entries together, those beyond the lists included.
    int total() const { return int(openCount() + doneTodayCount()); }
    // The entries of each list, those beyond it included.
    qint64 openCount() const { return open.size() + openMoreCount.value_or(0); }
    qint64 doneTodayCount() const { return doneToday.size() + doneTodayMoreCount.value_or(0); }
    qint64 unscheduledCount() const
    {
        return (unscheduled ? unscheduled->size() : 0) + unscheduledMoreCount.value_or(0);
    }

    // The calendar day of `at`: its start and the next day's start (`at`
    // itself when the calendar cannot add a day).
    struct Day {
        QDateTime start;
        QDateTime nextStart;
    };
    static Day dayOf(const QDateTime& at, const Calendar& calendar);

    static WidgetSnapshot fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
    bool operator==(const WidgetSnapshot& other) const;

    // --- Building and projecting (pure) ---

    // A fresh snapshot of the day of `now` from the application's items and
    // spaces; see WidgetSnapshotBuild.cpp.
    static WidgetSnapshot build(const QList<Item>& items, const QList<Space>& spaces, const QDateTime& now,
                                const Calendar& calendar, const QString& locale, std::optional<qint64> energy,
                                const std::optional<QString>& accountId, const std::optional<QString>& ownerId);
    // build() from the first entries of each list and the lists' full sizes,
    // as the store reads them: the open list keeps the first `listLimit`
    // overdue entries and the first `listLimit` of the day, upcoming the
    // `listLimit` due soonest (in the order of `items`), the others their
    // first `listLimit`; the rest is counted in the …MoreCount members.
    // Equal to build() when no list is longer than that.
    static WidgetSnapshot build(const QList<Item>& items, const WidgetListCounts& counts, const QList<Space>& spaces,
                                const QDateTime& now, const Calendar& calendar, const QString& locale,
                                std::optional<qint64> energy, const std::optional<QString>& accountId,
                                const std::optional<QString>& ownerId);
    // The space quick captures go to: the account's own personal space,
    // else its first own space; none without an account or such a space.
    static std::optional<QString> captureSpace(const QList<Space>& spaces, const std::optional<QString>& accountId);
    // The task lists re-sorted for a later display time.
    WidgetSnapshot projected(const QDateTime& at, const Calendar& calendar) const;
    // One pending widget action folded in.
    WidgetSnapshot applying(const WidgetAction& action, const Calendar& calendar) const;

    // --- The snapshot file ---

    // The stored snapshot; none for a missing or damaged file or folder.
    static std::optional<WidgetSnapshot> read(const std::optional<QString>& folder);
    // Stores this snapshot, keeping the stored captures and pending actions
    // and folding the actions in again. A damaged file is set aside and
    // this snapshot takes its place, bound to its own account and token.
    void write(const std::optional<QString>& folder) const;
    // Binds the file to an account and returns its owner token.
    static QString activate(const QString& accountId, const std::optional<QString>& folder);
    // Removes the exchange files, the damaged ones set aside with them;
    // never fails.
    static void erase(const std::optional<QString>& folder);

    // --- The watch copy ---

    WidgetSnapshot forWatch(const QDateTime& at) const;
    QList<Entry> watchTasks(const QDateTime& at) const;
    QList<Entry> watchSchedule(const QDateTime& at) const;
    void receiveFromPhone(const QStringList& acknowledged, const std::optional<QString>& folder) const;
};
