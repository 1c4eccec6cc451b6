#pragma once

#include "ZazorKit/figures/LookPreset.h"
#include "api/records/LookSlot.h"

#include <QtWidgets/QWidget>

// A drawn look filling the widget: the whole scene for a banner, its middle
// square for a thumbnail. Hidden from screen readers; painted from the
// shared art cache.
class LookArt : public QWidget {
public:
    LookArt(LookPreset preset, LookSlot slot, QWidget* parent = nullptr);

    void setPreset(LookPreset preset);
    LookPreset preset() const { return preset_; }
    LookSlot slot() const { return slot_; }

    // The localised name of a preset ("look.preset.<word>").
    static QString title(LookPreset preset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LookPreset preset_;
    LookSlot slot_;
};
