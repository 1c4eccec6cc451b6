#include "DozudOru/assistant/cards/FlowChips.h"

#include "DozudOru/assistant/cards/ChipLabel.h"
#include "DozudOru/root/FlowLayout.h"

FlowChips::FlowChips(const QList<Chip>& chips, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("assistant.chips"));
    auto* flow = new FlowLayout(6, this);
    for (const Chip& chip : chips) {
        // A chip's identity is its value: an equal one adds nothing.
        if (chips_.contains(chip))
            continue;
        chips_.append(chip);
        flow->addWidget(new ChipLabel(chip, this));
    }
}
