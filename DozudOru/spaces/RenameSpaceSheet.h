#pragma once

#include "DozudOru/spaces/RenameSpaceForm.h"
#include "DozudOru/spaces/SpaceFormSheet.h"

class IconField;
class QLineEdit;
class SpaceKindPicker;

// The sheet that edits a space's name, icon and kind, and leads to
// archiving it. Done calls the service directly and hands its answer to
// the opener.
class RenameSpaceSheet : public SpaceFormSheet {
    Q_OBJECT
public:
    // Without onArchived the sheet offers no archiving.
    RenameSpaceSheet(ZazorClient client, Space space, std::function<void(const Space&)> onSaved,
                     std::function<void()> onArchived = {}, QWidget* parent = nullptr);

    RenameSpaceForm& form() const { return *form_; }

private:
    void refresh();

    RenameSpaceForm* form_;
    std::function<void()> onArchived_;
    QLineEdit* name_ = nullptr;
    IconField* icon_ = nullptr;
    SpaceKindPicker* kind_ = nullptr;
    QWidget* kindSection_ = nullptr;
};
