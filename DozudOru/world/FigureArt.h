#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/Mood.h"
#include "api/records/PetTraits.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QSizeF>

#include <optional>

class QPainter;

// People and pets painted into a scene (the spaces map, a room) rather than
// shown as widgets, in the same two looks as the figure widgets: the pixel
// sprite while the pixel world is on, else the drawn figure. Each paints
// into the frame (0, 0, box) of the painter; the sprite keeps its 10 to 11
// shape, centred, with hard pixel edges.
//
// `t` is the moment of the scene's figure clock in milliseconds while its
// figures move, none for the still frame. For the pixel sprites a scene's
// clock runs from zero when its figures start to move and steps every frame
// period, as the sprite widget's own does; for a drawn person it is the
// moment since 2001-01-01 UTC at which the prop of their presence mode is
// drawn, stepping every prop period, as the drawn figure widget's clock.
namespace FigureArt {

constexpr qint64 framePeriodMs = 100;
constexpr qint64 propPeriodMs = 1000 / 30;

// The clock's moment after `elapsed` milliseconds of motion.
constexpr qint64 moment(qint64 elapsed)
{
    return elapsed - elapsed % framePeriodMs;
}

void person(QPainter& painter, const AvatarTraits& avatar, QSizeF box, bool pixel,
            std::optional<Mood> mood = std::nullopt, std::optional<PresenceMode> mode = std::nullopt,
            std::optional<qint64> t = std::nullopt);
void pet(QPainter& painter, const std::optional<PetTraits>& pet, QSizeF box, bool pixel,
         std::optional<qint64> t = std::nullopt);

// Which picture the pixel sprite shows at `t`: moments of equal numbers
// draw the same, so a scene keeps one picture of a figure a pose.
qint64 pose(const AvatarTraits& avatar, std::optional<qint64> t);
qint64 pose(const std::optional<PetTraits>& pet, std::optional<qint64> t);

} // namespace FigureArt
