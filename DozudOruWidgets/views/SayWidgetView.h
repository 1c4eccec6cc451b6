#pragma once

#include "DozudOruWidgets/timeline/ZazorEntry.h"
#include "DozudOruWidgets/views/WidgetFace.h"

// Quick capture: opens the program at voice capture or a new task; the
// large size lists the first three open tasks of the day.
class SayWidgetView : public WidgetFace {
    Q_OBJECT
public:
    SayWidgetView(const ZazorEntry& entry, WidgetFamily family, QWidget* parent = nullptr);
};
