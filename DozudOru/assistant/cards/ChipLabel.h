#pragma once

#include "DozudOru/assistant/cards/Chip.h"

#include <QtWidgets/QWidget>

// One chip: its text on one line in the caption font, semibold, padded 8
// by 4, on a rounded tint at 12 % opacity.
class ChipLabel : public QWidget {
    Q_OBJECT
public:
    explicit ChipLabel(Chip chip, QWidget* parent = nullptr);

    const Chip& chip() const { return chip_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chip chip_;
};
