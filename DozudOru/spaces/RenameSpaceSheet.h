#pragma once

#include "DozudOru/spaces/RenameSpaceForm.h"
#include "DozudOru/spaces/SpaceFormSheet.h"

class AppData;
class IconField;
class SheetHost;
class QLineEdit;
class SpaceKindPicker;

// The sheet that edits a space's name, icon and kind, and leads to
// archiving it. Done calls the service directly and hands its answer to
// the opener.
class RenameSpaceSheet : public SpaceFormSheet {
    Q_OBJECT
public:
    // Without onArchived the sheet offers no archiving.
    RenameSpaceSheet(AppData& data, Space space, std::function<void(const Space&)> onSaved,
                     std::function<void()> onArchived = {}, QWidget* parent = nullptr);

    RenameSpaceForm& form() const { return *form_; }
    bool showsArchive() const { return showsArchive_; }
    SheetHost* archiveSheet() const { return archiveHost_; }

private:
    void buildArchive();
    void setShowsArchive(bool shown);
    void refresh();

    RenameSpaceForm* form_;
    AppData& data_;
    std::function<void()> onArchived_;
    QLineEdit* name_ = nullptr;
    IconField* icon_ = nullptr;
    SpaceKindPicker* kind_ = nullptr;
    QWidget* kindSection_ = nullptr;
    SheetHost* archiveHost_ = nullptr;
    bool showsArchive_ = false;
    // The island went to the archive: this sheet closes with the archive sheet.
    bool archived_ = false;
};
