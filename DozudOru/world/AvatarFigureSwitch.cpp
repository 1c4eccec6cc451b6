#include "DozudOru/world/AvatarFigureSwitch.h"

#include "DozudOru/world/PixelAvatarView.h"
#include "design-system/ui/AvatarFigureView.h"

AvatarFigureSwitch::AvatarFigureSwitch(const AvatarTraits& spec, std::optional<Mood> mood,
                                       std::optional<PresenceMode> mode, QWidget* parent)
    : FigureLookSwitch(parent), spec_(spec), mood_(mood), mode_(mode)
{
    setObjectName(QStringLiteral("avatarFigure"));
    rebuild();
}

void AvatarFigureSwitch::setSpec(const AvatarTraits& spec)
{
    if (spec == spec_)
        return;
    spec_ = spec;
    if (auto* pixel = qobject_cast<PixelAvatarView*>(figure()))
        pixel->setPerson(spec_);
    else if (auto* drawn = qobject_cast<AvatarFigureView*>(figure()))
        drawn->setFigure(AvatarFigure(spec_, mood_, mode_));
}

QWidget* AvatarFigureSwitch::make(bool pixel)
{
    if (pixel)
        return new PixelAvatarView(spec_, false, false, true);
    return new AvatarFigureView(spec_, mood_, mode_);
}
