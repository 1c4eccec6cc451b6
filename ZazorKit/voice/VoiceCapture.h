#pragma once

#include "api/records/Space.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// Rules of voice capture shared by its screens.
namespace VoiceCapture {

// The island a new task goes to: the one on screen when it is among the
// islands, else the first personal island, else the first island of a
// person, else none.
std::optional<QString> spaceId(const std::optional<QString>& current, const QList<Space>& spaces);

}  // namespace VoiceCapture
