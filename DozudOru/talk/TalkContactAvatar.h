#pragma once

#include "api/records/AvatarTraits.h"
#include "api/schema/Schemas/TalkPerson.h"

#include <QtCore/QRectF>
#include <QtGui/QIcon>

#include <optional>

class QPainter;

// The drawn figure of a chat person, as a portrait in a circle: the pixel
// world's still portrait of the person with hard pixel edges, whether the
// pixel world is on or not; the drawn avatar only where no pixel sheet is
// bundled.
namespace TalkContactAvatar {

// The person's figure; the standard one without a person or a look.
AvatarTraits figureOf(const std::optional<Components::Schemas::TalkPerson>& person);
void paint(QPainter& painter, const QRectF& rect, const std::optional<Components::Schemas::TalkPerson>& person);
// The portrait as an icon of `size` pixels, for buttons and list rows.
QIcon icon(const std::optional<Components::Schemas::TalkPerson>& person, int size);

}  // namespace TalkContactAvatar
