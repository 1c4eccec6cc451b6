/*
 * Turns each editor choice into one write of the bound avatar. The field setters hand commitDraft
 * a lambda that changes one field of a draft; commitDraft fills that draft from the binding and
 * stores its normalised traits, while presets and random avatars bypass the draft.
 */
#include "DozudOru/avatar/AvatarEditActions.h"

#include "DozudOru/avatar/AvatarDraft.h"
#include "ZazorKit/figures/Avatar.h"

AvatarEditActions::AvatarEditActions(AvatarBinding binding) : binding_(std::move(binding)) {}

void AvatarEditActions::commitDraft(const std::function<void(AvatarDraft&)>& change)
{
    AvatarDraft draft(binding_.get());
    // The change runs at once, before the write, and must hold a callable: calling an empty
    // std::function throws.
    change(draft);
    binding_.set(Avatar::normalized(draft.traits()));
}

void AvatarEditActions::setStyle(AvatarStyle style)
{
    commitDraft([style](AvatarDraft& d) { d.style = style; });
}

void AvatarEditActions::setAge(AvatarAge age)
{
    commitDraft([age](AvatarDraft& d) { d.age = age; });
}

void AvatarEditActions::setHair(AvatarHair hair)
{
    commitDraft([hair](AvatarDraft& d) { d.hair = hair; });
}

void AvatarEditActions::setAnimal(AvatarAnimal animal)
{
    commitDraft([animal](AvatarDraft& d) { d.animal = animal; });
}

void AvatarEditActions::setAccessory(AvatarAccessory accessory)
{
    commitDraft([accessory](AvatarDraft& d) { d.accessory = accessory; });
}

void AvatarEditActions::setOutfit(AvatarOutfit outfit)
{
    commitDraft([outfit](AvatarDraft& d) { d.outfit = outfit; });
}

void AvatarEditActions::setSkin(const QString& color)
{
    commitDraft([color](AvatarDraft& d) { d.skin = color; });
}

void AvatarEditActions::setHairColor(const QString& color)
{
    commitDraft([color](AvatarDraft& d) { d.hairColor = color; });
}

void AvatarEditActions::setTopColor(const QString& color)
{
    commitDraft([color](AvatarDraft& d) { d.top = color; });
}

void AvatarEditActions::applyPreset(const AvatarTraits& preset)
{
    // Nothing is normalised on this path, so a preset has to be consistent in itself before it is
    // passed in.
    binding_.set(preset);
}

void AvatarEditActions::randomize()
{
    binding_.set(Avatar::random(binding_.get().style));
}
