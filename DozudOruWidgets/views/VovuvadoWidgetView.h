#pragma once

#include "DozudOruWidgets/timeline/ZazorEntry.h"
#include "DozudOruWidgets/views/WidgetFace.h"

// The mascot suggests an overdue task to move to the next morning, or
// naps when there is none.
class VovuvadoWidgetView : public WidgetFace {
    Q_OBJECT
public:
    VovuvadoWidgetView(const ZazorEntry& entry, WidgetFamily family, QWidget* parent = nullptr);

    // "Overdue", then " · place" when the task has one.
    static QString tipSubtitle(const WidgetSnapshot::Entry& tip);

private:
    void buildSmall(const WidgetSnapshot& snapshot);
    void buildMedium(const WidgetSnapshot& snapshot);
    void buildLarge(const WidgetSnapshot& snapshot);
};
