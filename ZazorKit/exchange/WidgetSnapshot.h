#pragma once

#include "ZazorKit/exchange/WidgetAction.h"
#include "ZazorKit/exchange/WidgetCapture.h"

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

    WidgetSnapshot() = default;
    WidgetSnapshot(QDateTime createdAt, QString locale, QList<Entry> open, QList<Entry> doneToday, QList<Entry> tips,
                   std::optional<Island> island = std::nullopt, std::optional<qint64> energy = std::nullopt);

    // No content: created at the first instant of year 1, locale "ru".
    static const WidgetSnapshot& empty();

    // Open and done-today entries together.
    int total() const { return int(open.size() + doneToday.size()); }

    static WidgetSnapshot fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
    bool operator==(const WidgetSnapshot& other) const;

    // --- Building and projecting (pure) ---

    // A fresh snapshot of the day of `now` from the application's items and
    // spaces; see WidgetSnapshotBuild.cpp.
    static WidgetSnapshot build(const QList<Item>& items, const QList<Space>& spaces, const QDateTime& now,
                                const Calendar& calendar, const QString& locale, std::optional<qint64> energy,
                                const std::optional<QString>& accountId, const std::optional<QString>& ownerId);
    // The task lists re-sorted for a later display time.
    WidgetSnapshot projected(const QDateTime& at, const Calendar& calendar) const;
    // One pending widget action folded in.
    WidgetSnapshot applying(const WidgetAction& action, const Calendar& calendar) const;

    // --- The snapshot file ---

    // The stored snapshot; none for a missing or damaged file or folder.
    static std::optional<WidgetSnapshot> read(const std::optional<QString>& folder);
    // Stores this snapshot, keeping the stored captures and pending actions
    // and folding the actions in again.
    void write(const std::optional<QString>& folder) const;
    // Binds the file to an account and returns its owner token.
    static QString activate(const QString& accountId, const std::optional<QString>& folder);
    // Removes the exchange files; never fails.
    static void erase(const std::optional<QString>& folder);

    // --- The watch copy ---

    WidgetSnapshot forWatch(const QDateTime& at) const;
    QList<Entry> watchTasks(const QDateTime& at) const;
    QList<Entry> watchSchedule(const QDateTime& at) const;
    void receiveFromPhone(const QStringList& acknowledged, const std::optional<QString>& folder) const;
};
