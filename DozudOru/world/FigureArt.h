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
// sprite's still frame while the pixel world is on, else the drawn figure.
// Each paints into the frame (0, 0, box) of the painter; the sprite keeps
// its 10 to 11 shape, centred, with hard pixel edges.
namespace FigureArt {

void person(QPainter& painter, const AvatarTraits& avatar, QSizeF box, bool pixel,
            std::optional<Mood> mood = std::nullopt, std::optional<PresenceMode> mode = std::nullopt);
void pet(QPainter& painter, const std::optional<PetTraits>& pet, QSizeF box, bool pixel);

} // namespace FigureArt
