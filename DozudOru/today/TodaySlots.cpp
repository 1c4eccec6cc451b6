#include "DozudOru/today/TodaySlots.h"

#include <QtWidgets/QVBoxLayout>

void TodaySlots::end()
{
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (!it->widget) {
            it = slots_.erase(it);
        } else if (!placed_.contains(it.key())) {
            delete it->widget.data();
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    // Only sections that moved are taken out and put back.
    for (int at = 0; at < placed_.size(); ++at) {
        QWidget* widget = slots_.value(placed_.at(at)).widget;
        if (column_->indexOf(widget) == at)
            continue;
        // A section keeps its own visibility (some hide while empty).
        column_->removeWidget(widget);
        column_->insertWidget(at, widget);
    }
}

void TodaySlots::forget()
{
    for (Slot& slot : slots_)
        slot.value.reset();
}
