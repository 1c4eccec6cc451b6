/*
 * Makes one chip per choice and keeps a single key as the chosen one. A click stores its key,
 * updates the chips and then emits picked; setChosen() called from code emits nothing.
 */
#include "DozudOru/settings/ChoiceChips.h"

#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/settings/ChoiceChip.h"

ChoiceChips::ChoiceChips(const QString& name, const QList<QPair<QString, QString>>& choices, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* flow = new FlowLayout(6, this);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [key, text] : choices) {
        auto* chip = new ChoiceChip(text, this);
        chip->setObjectName(name + u'.' + key);
        chip->setProperty("choiceKey", key);
        connect(chip, &QAbstractButton::clicked, this, [this, key] {
            setChosen(key);
            Q_EMIT picked(key);
        });
        flow->addWidget(chip);
        chips_.append(chip);
    }
}

void ChoiceChips::setChosen(const QString& key)
{
    chosen_ = key;
    // Setting every chip puts a pressed, already chosen one back on.
    for (QAbstractButton* chip : chips_)
        chip->setChecked(chip->property("choiceKey").toString() == key);
}
