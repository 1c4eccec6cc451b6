#pragma once

#include "DozudOru/world/room/HorizontalStrip.h"

class CapsuleChip;

// The scrolling row of a busy bar: the layer switch chip first, then what
// the bar adds, 8 points apart, as tall as its content.
class BusyBarRow : public HorizontalStrip {
    Q_OBJECT
public:
    explicit BusyBarRow(QWidget* parent = nullptr);

    // Empties the row and puts a new layer chip first.
    CapsuleChip* restart(const QString& layerTitle, bool shown);
};
