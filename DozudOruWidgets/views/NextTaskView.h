#pragma once

#include "DozudOruWidgets/timeline/ZazorEntry.h"
#include "DozudOruWidgets/views/WidgetFace.h"

// The next timed task: its time in large digits, its date when it is not
// on the shown day, and its title.
class NextTaskView : public WidgetFace {
    Q_OBJECT
public:
    explicit NextTaskView(const ZazorEntry& entry, QWidget* parent = nullptr);

    // The first timed task ahead at the entry's moment, if it has a time.
    static std::optional<WidgetSnapshot::Entry> nextTask(const ZazorEntry& entry);

private:
    QWidget* content(const ZazorEntry& entry, bool compact);
};
