/*
 * Chooses a mode's title; any value but world reads as list.
 */
#include "DozudOru/spaces/SpaceViewMode.h"

#include "l10n/generated/Room.h"

QString modeTitle(SpaceViewMode mode)
{
    return mode == SpaceViewMode::world ? L10n::Room::View::world() : L10n::Room::View::list();
}
