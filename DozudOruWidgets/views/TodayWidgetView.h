#pragma once

#include "DozudOruWidgets/timeline/ZazorEntry.h"
#include "DozudOruWidgets/views/WidgetFace.h"

// The day's tasks: done of total, the next open tasks with tick boxes, an
// overdue task with a move-to-morning button, the first habits.
class TodayWidgetView : public WidgetFace {
    Q_OBJECT
public:
    TodayWidgetView(const ZazorEntry& entry, WidgetFamily family, QWidget* parent = nullptr);

    // What a large list shows for a limit of lines.
    struct LargePick {
        QList<WidgetSnapshot::Entry> overdue;
        QList<WidgetSnapshot::Entry> open;
        QList<WidgetSnapshot::Habit> habits;
        QList<WidgetSnapshot::Entry> done;
        int more = 0;
    };
    static LargePick pickLarge(const WidgetSnapshot& snapshot, int limit);
    // The small size's task: the first not overdue, else the first open.
    static std::optional<WidgetSnapshot::Entry> smallTask(const WidgetSnapshot& snapshot);
    // The medium size's lines: open then done, three (two beside a habit).
    static QList<WidgetSnapshot::Entry> mediumLines(const WidgetSnapshot& snapshot);

private:
    void buildSmall(const WidgetSnapshot& snapshot);
    static QWidget* smallFull(const WidgetSnapshot& snapshot, const std::optional<WidgetSnapshot::Entry>& task);
    static QWidget* smallCompact(const std::optional<WidgetSnapshot::Entry>& task);
    void buildMedium(const WidgetSnapshot& snapshot);
    void buildLarge(const WidgetSnapshot& snapshot, const QDateTime& date);
};
