/*
 * Rebuilds a strip around one checkable chip, whose colours and checked state follow `shown`, and
 * hands that chip back.
 */
#include "DozudOru/calendar/busy/BusyBarRow.h"

#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "design-system/Theme.h"

BusyBarRow::BusyBarRow(QWidget* parent) : HorizontalStrip(int(Theme::Space::s), QMargins(), parent) {}

CapsuleChip* BusyBarRow::restart(const QString& layerTitle, bool shown)
{
    clear();
    auto* chip = new CapsuleChip(layerTitle);
    CapsuleChip::Look look;
    // The look holds pointers to the theme's colours, not copies.
    look.fill = shown ? &Theme::primary() : &Theme::surface2();
    look.fillOpacity = shown ? 0.15 : 1;
    look.text = shown ? &Theme::primary() : &Theme::textMuted();
    chip->setLook(look);
    // A Qt button ignores setChecked until it is checkable.
    chip->setCheckable(true);
    chip->setChecked(shown);
    addWidget(chip);
    return chip;
}
