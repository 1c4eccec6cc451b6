/*
 * Registers the sheets for making a new space and for renaming one. The new-space builder prepares
 * the form's inputs, makes the sheet, and then adjusts its form according to the state. For the
 * pixel look it changes a setting shared through UserDefaults just while the sheet is constructed,
 * and afterwards puts back what was there.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/spaces/RenameSpaceSheet.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QSettings>

namespace space_sheets_screens {

FamilyCircle circle(const QString& id, const QString& name)
{
    FamilyCircle made;
    made.id = id;
    made.kind = QStringLiteral("family");
    made.name = name;
    made.ownerId = QStringLiteral("gallery");
    return made;
}

QWidget* newSpace(GalleryWorkspace& workspace, const QString& state)
{
    NewSpaceForm::Inputs inputs{workspace.data().client(), {circle("c1", "Family"), circle("c2", "Neighbours")},
                                {}, {}, false, false, {}, {}, {}};
    // Set on the inputs, so it has to be decided before they are moved into the sheet.
    inputs.startsWithNewCircle = state == QStringLiteral("newCircle");
    inputs.suggestedName = QStringLiteral("Summer house");
    // The pixel world's form of the sheet, with the island's preview; the
    // switch goes back at once, as the sheet reads it when it is made.
    QSettings& defaults = UserDefaults::standard();
    // An invalid QVariant means the key was never written. Keeping that apart from a stored false
    // lets the code below remove the key again instead of leaving a value behind.
    const QVariant pixel = defaults.value(QStringLiteral("world.pixel.enabled"));
    if (state == QStringLiteral("world"))
        PixelWorldSetting::setEnabled(true);
    auto* sheet = new NewSpaceSheet(std::move(inputs), &workspace.data());
    if (pixel.isValid())
        PixelWorldSetting::setEnabled(pixel.toBool());
    else
        defaults.remove(QStringLiteral("world.pixel.enabled"));
    if (state == QStringLiteral("newCircle"))
        sheet->form().setNewCircleName(QStringLiteral("The Ivanovs"));
    else
        sheet->form().setDestination(NewSpaceForm::Destination::newCircle());
    return sheet;
}

// The state is ignored because "loaded" is the only one registered. The space belongs to a circle,
// and the callback passed last does nothing.
QWidget* renameSpace(GalleryWorkspace& workspace, const QString&)
{
    Space space;
    space.id = QStringLiteral("s4");
    space.name = QStringLiteral("Summer house");
    space.icon = QStringLiteral("🌲");
    space.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    space.kind = QStringLiteral("dacha");
    space.encMode = QStringLiteral("standard");
    space.memberScope = QStringLiteral("inherit");
    return new RenameSpaceSheet(workspace.data(), space, {}, [] {});
}

const bool registered = [] {
    Gallery::add({QStringLiteral("new-space-sheet"), {QStringLiteral("newIsland"), QStringLiteral("newCircle"), QStringLiteral("world")},
                  QSize(620, 760), newSpace});
    Gallery::add({QStringLiteral("rename-space-sheet"), {QStringLiteral("loaded")}, QSize(620, 600), renameSpace});
    return true;
}();

} // namespace space_sheets_screens
