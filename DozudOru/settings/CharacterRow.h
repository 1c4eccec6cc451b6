#pragma once

#include "api/records/AvatarTraits.h"

#include <QtWidgets/QPushButton>

#include <functional>
#include <optional>

// The settings row of the user's character: the drawn figure (or a dashed
// placeholder while there is none), "Character" and under it whether it
// can be edited or is still to be made. The whole row opens the editor.
//   [figure] Character
//            Edit
class CharacterRow : public QPushButton {
    Q_OBJECT
public:
    CharacterRow(const std::optional<AvatarTraits>& avatar, std::function<void()> pressed, QWidget* parent = nullptr);
};
