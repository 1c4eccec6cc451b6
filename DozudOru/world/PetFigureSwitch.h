#pragma once

#include "DozudOru/world/FigureLookSwitch.h"
#include "api/records/PetTraits.h"

#include <optional>

// A pet's figure in the look the user chose: the moving pixel sprite while
// the pixel world is on, else the drawn pet, full or as a portrait. No pet
// draws the standard one in both looks. Switching the pixel world anywhere
// swaps the look at once.
class PetFigureSwitch : public FigureLookSwitch {
    Q_OBJECT
public:
    explicit PetFigureSwitch(const std::optional<PetTraits>& traits, bool portrait = false, QWidget* parent = nullptr);

    const std::optional<PetTraits>& traits() const { return traits_; }
    bool portrait() const { return portrait_; }

protected:
    QWidget* make(bool pixel) override;

private:
    std::optional<PetTraits> traits_;
    bool portrait_;
};
