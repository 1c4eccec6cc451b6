/*
 * Gives the figure its two possible widgets, the pixel sprite or the drawn pet, both from the same
 * traits.
 */
#include "DozudOru/world/PetFigureSwitch.h"

#include "DozudOru/world/PixelAvatarView.h"
#include "ZazorKit/figures/Pet.h"
#include "design-system/ui/PetFigureView.h"

PetFigureSwitch::PetFigureSwitch(const std::optional<PetTraits>& traits, bool portrait, QWidget* parent)
    : FigureLookSwitch(parent), traits_(traits), portrait_(portrait)
{
    setObjectName(QStringLiteral("petFigure"));
    // Last, since make() reads traits_ and portrait_.
    rebuild();
}

QWidget* PetFigureSwitch::make(bool pixel)
{
    if (pixel)
        return new PixelAvatarView(traits_, false, portrait_, true);
    // The sprite view normalises the traits itself.
    return new PetFigureView(Pet::normalized(traits_), portrait_);
}
