#pragma once

#include "DozudOru/world/FigureLookSwitch.h"
#include "api/records/AvatarTraits.h"
#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"

#include <optional>

// A person's figure in the look the user chose: the moving pixel sprite while
// the pixel world is on (mood and mode are not shown there), else the drawn
// avatar with its mood and mode, given the traits unchanged. Switching the
// pixel world anywhere swaps the look at once. The frame is the host's; the
// figure keeps its own shape.
class AvatarFigureSwitch : public FigureLookSwitch {
    Q_OBJECT
public:
    explicit AvatarFigureSwitch(const AvatarTraits& traits, std::optional<Mood> mood = std::nullopt,
                                std::optional<PresenceMode> mode = std::nullopt, QWidget* parent = nullptr);

    const AvatarTraits& traits() const { return traits_; }
    // The mood and mode the drawn look shows.
    void setState(std::optional<Mood> mood, std::optional<PresenceMode> mode);

protected:
    QWidget* make(bool pixel) override;

private:
    AvatarTraits traits_;
    std::optional<Mood> mood_;
    std::optional<PresenceMode> mode_;
};
