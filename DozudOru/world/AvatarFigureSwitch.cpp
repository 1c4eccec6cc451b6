/*
 * Chooses between the pixel sprite and the drawn avatar for one person, and keeps the mood and
 * mode so that either look can be made again at any time.
 */
#include "DozudOru/world/AvatarFigureSwitch.h"

#include "DozudOru/world/PixelAvatarView.h"
#include "design-system/ui/AvatarFigureView.h"

AvatarFigureSwitch::AvatarFigureSwitch(const AvatarTraits& traits, std::optional<Mood> mood,
                                       std::optional<PresenceMode> mode, QWidget* parent)
    : FigureLookSwitch(parent), traits_(traits), mood_(mood), mode_(mode)
{
    setObjectName(QStringLiteral("avatarFigure"));
    // Called here and not in the base constructor, where make() is still pure virtual.
    rebuild();
}

void AvatarFigureSwitch::setState(std::optional<Mood> mood, std::optional<PresenceMode> mode)
{
    if (mood == mood_ && mode == mode_)
        return;
    mood_ = mood;
    mode_ = mode;
    // The cast gives null while the sprite is shown; the stored values then wait for the next
    // make().
    if (auto* drawn = qobject_cast<AvatarFigureView*>(figure()))
        drawn->setFigure(AvatarFigure(traits_, mood_, mode_));
}

QWidget* AvatarFigureSwitch::make(bool pixel)
{
    if (pixel)
        return new PixelAvatarView(traits_, false, false, true);
    return new AvatarFigureView(traits_, mood_, mode_);
}
