#include "DozudOru/world/PetFigureSwitch.h"

#include "DozudOru/world/PixelAvatarView.h"
#include "ZazorKit/figures/Pet.h"
#include "design-system/ui/PetFigureView.h"

PetFigureSwitch::PetFigureSwitch(const std::optional<PetTraits>& spec, bool portrait, QWidget* parent)
    : FigureLookSwitch(parent), spec_(spec), portrait_(portrait)
{
    setObjectName(QStringLiteral("petFigure"));
    rebuild();
}

QWidget* PetFigureSwitch::make(bool pixel)
{
    if (pixel)
        return new PixelAvatarView(spec_, false, portrait_, true);
    return new PetFigureView(Pet::normalized(spec_), portrait_);
}
