#include "DozudOru/spaces/SceneArt.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/room/PetEditorView.h"
#include "DozudOru/world/room/RoomEditorPanel.h"
#include "DozudOru/world/room/SpaceRoomEditing.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "tools/gallery/GalleryWorkspace.h"
#include "ZazorKit/scene/WorldMap.h"
#include "design-system/Theme.h"
#include "tools/gallery/Gallery.h"

#include <QtCore/QSettings>
#include <QtWidgets/QVBoxLayout>

// The room editor's card over a plain page, on each of its pages and with
// a piece picked; the pet editor in its drawn and pixel faces and with a
// look the catalogue does not know.
namespace room_editor_screens {

QWidget* page(QWidget* content, Qt::Alignment alignment, int margin)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margin, margin, margin, 0);
    layout->addStretch(alignment & Qt::AlignBottom ? 1 : 0);
    content->setParent(page);
    layout->addWidget(content);
    layout->addStretch(alignment & Qt::AlignBottom ? 0 : 1);
    return page;
}

QWidget* roomEditor(const QString& state)
{
    const ZazorTokens::ModuleColors& colours = SceneArt::colors(WorldMap::tone(QStringLiteral("home")));
    RoomKit::Room room = RoomKit::defaultRoom(WorldMap::PlotKind::home);
    room.style.walls = RoomKit::WallTone::sky;
    std::optional<QString> picked;
    if (state == QStringLiteral("picked"))
        picked = QStringLiteral("sofa-1");
    auto* panel = new RoomEditorPanel(room, WorldPainter::palette(colours.vivid.current(), colours.ink.current()),
                                      picked, {});
    if (state == QStringLiteral("finish"))
        panel->setTab(RoomEditorPanel::Tab::finish);
    QWidget* shown = page(panel, Qt::AlignBottom, 0);
    // The page is shown after it is built, which opens the card on its
    // catalogue: the finish page is chosen again once it is up.
    if (state == QStringLiteral("finish"))
        QMetaObject::invokeMethod(panel, [panel] { panel->setTab(RoomEditorPanel::Tab::finish); },
                                  Qt::QueuedConnection);
    return shown;
}

QWidget* petEditor(const QString& state)
{
    PixelWorldSetting::setEnabled(state == QStringLiteral("pixel"));
    auto* traits = state == QStringLiteral("unknown") ? new PetTraits{1, "fish", "fold", "#c9a67c", "patches", "hat"}
                                                    : new PetTraits{1, "dog", "floppy", "#C9A67C", "stripes", "bandana"};
    auto* editor = new PetEditorView(*traits);
    QObject::connect(editor, &QObject::destroyed, [traits] { delete traits; });
    return page(editor, Qt::AlignTop, int(Theme::Space::xl));
}

// A room being furnished: the panel under the room, fitted above it.
QWidget* furnishing(GalleryWorkspace& workspace)
{
    SpaceWorldView::Inputs inputs;
    inputs.space.id = QStringLiteral("furnish-s1");
    inputs.space.name = QStringLiteral("Home");
    inputs.space.kind = QStringLiteral("home");
    inputs.space.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    auto* view = new SpaceWorldView(inputs, workspace.data());
    view->model().editing().open();
    return view;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("room-editor"),
                  {QStringLiteral("pieces"), QStringLiteral("finish"), QStringLiteral("picked")},
                  QSize(640, 240),
                  [](GalleryWorkspace&, const QString& state) { return roomEditor(state); }});
    Gallery::add({QStringLiteral("pet-editor"),
                  {QStringLiteral("drawn"), QStringLiteral("pixel"), QStringLiteral("unknown")},
                  QSize(560, 640),
                  [](GalleryWorkspace&, const QString& state) { return petEditor(state); }});
    Gallery::add({QStringLiteral("room-furnishing"), {QStringLiteral("open")}, QSize(420, 760),
                  [](GalleryWorkspace& workspace, const QString&) { return furnishing(workspace); }});
    return true;
}();

}  // namespace room_editor_screens
