#pragma once

#include "DozudOru/avatar/AvatarBinding.h"

#include <functional>

struct AvatarDraft;

// What each control of the avatar editor does to the bound avatar: a field
// edit changes its one field and then makes the whole avatar consistent
// through the catalogue's normalisation (so other fields may change with
// it); a preset is written unchanged; the dice write a random avatar of the
// current style. Each writes the binding exactly once, also when nothing
// changes, and keeps nothing between taps.
class AvatarEditActions {
public:
    explicit AvatarEditActions(AvatarBinding binding);

    void setStyle(AvatarStyle style);
    void setAge(AvatarAge age);
    void setHair(AvatarHair hair);
    void setAnimal(AvatarAnimal animal);
    void setAccessory(AvatarAccessory accessory);
    void setOutfit(AvatarOutfit outfit);
    void setSkin(const QString& color);
    void setHairColor(const QString& color);
    void setTopColor(const QString& color);
    void applyPreset(const AvatarTraits& preset);
    void randomize();

private:
    void commitDraft(const std::function<void(AvatarDraft&)>& change);

    AvatarBinding binding_;
};
