#pragma once

#include "DozudOru/assistant/cards/Chip.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

// Chips in rows 6 points apart, each as wide as its text, wrapping onto a
// new row where the width ends. Equal chips are one chip.
class FlowChips : public QWidget {
    Q_OBJECT
public:
    explicit FlowChips(const QList<Chip>& chips, QWidget* parent = nullptr);

    const QList<Chip>& chips() const { return chips_; }

private:
    QList<Chip> chips_;
};
