/*
 * Registers the gallery screens of an island and its house, each builder setting made-up server
 * replies before it creates its sheet or view. island() supplies the space the editor, furnishing
 * and house builders work on, and its id "g1" recurs in the tasks, the presence path and the look
 * sheet's owner. Some states are reached by driving the finished widget through its model or a
 * button, so there the order is replies, widget, then action. The builders are plain functions,
 * passed to Gallery::add while statics are initialised.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/world/interior/FurnishSheet.h"
#include "DozudOru/world/interior/HouseInsideView.h"
#include "DozudOru/world/interior/IslandAppearancePreview.h"
#include "DozudOru/world/interior/IslandEditorSheet.h"
#include "DozudOru/world/interior/LookSheet.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryService.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonDocument>
#include <QtWidgets/QPushButton>

// The island editor (ready-made, build your own, the inside preview, a
// failed purchase), the furnishing sheet, the house inside (narrow, wide,
// a chosen piece) and the look sheet.
namespace interior_screens {

// Makes the same furnished home for either owner kind. With "circle" the owner id is "c1", the id
// family() gives its circle; with the default it is "gallery", the id that also owns that circle.
Space island(const QString& owner = QStringLiteral("user"))
{
    Space made;
    made.id = QStringLiteral("g1");
    made.name = QStringLiteral("Home");
    made.kind = QStringLiteral("home");
    made.owner = {owner, owner == QLatin1String("circle") ? QStringLiteral("c1") : QStringLiteral("gallery")};
    made.memberScope = QStringLiteral("all");
    made.encMode = QStringLiteral("shared");
    made.island = IslandLook{QStringLiteral("meadow"), QStringLiteral("cottage"), QStringLiteral("garden"),
                             QStringLiteral("pets"), 12, QList<IslandDecorItem>{{"a", "lanterns"}}};
    return made;
}

FamilyCircle family()
{
    FamilyCircle made;
    made.id = QStringLiteral("c1");
    made.kind = QStringLiteral("family");
    made.name = QStringLiteral("The Ivanovs");
    made.ownerId = QStringLiteral("gallery");
    // One member without id or name is copied three times, so the circle has a head count of three
    // but nobody who can be told apart.
    FamilyCircleMember one;
    one.status = QStringLiteral("active");
    made.members = {one, one, one};
    return made;
}

void world(GalleryWorkspace& workspace)
{
    // The two raw strings join into one JSON text, so the comma ending the first is needed. The
    // decor the "failed" state picks, "flags", is neither in this catalog nor owned.
    workspace.service().answer(QStringLiteral("GET /api/v1/world"), 200,
                               R"({"pixel":true,"catalog":[{"kind":"zone","id":"campfire","price":150}],)"
                               R"("disabled":[],"owned":[{"kind":"decor","id":"kite"}]})");
    workspace.service().answer(QStringLiteral("GET /api/v1/me/energy"), 200, R"({"balance":340})");
}

QWidget* editor(GalleryWorkspace& workspace, const QString& state)
{
    world(workspace);
    // One flag decides both the island's owner and the circle passed beside it, which keeps the
    // pair in agreement.
    const bool circle = state == QLatin1String("circle");
    auto* sheet = new IslandEditorSheet(workspace.data(), island(circle ? QStringLiteral("circle") : QStringLiteral("user")),
                                        circle ? std::optional<FamilyCircle>(family()) : std::nullopt,
                                        state != QLatin1String("ready"), {});
    if (state == QLatin1String("inside"))
        sheet->preview()->setShowsInside(true);
    // The refusal has to be in place before confirmBuying() sends the purchase, and the decor has
    // to be picked before there is anything to confirm. The 409 comes from the fixture whatever
    // the balance of 340 would allow.
    if (state == QLatin1String("failed")) {
        workspace.service().answer(QStringLiteral("POST /api/v1/world/shop/buy"), 409,
                                   R"({"error":{"code":"energy_short","message":"short"}})");
        sheet->model().pickDecor(QStringLiteral("c"), QStringLiteral("flags"));
        sheet->model().confirmBuying();
    }
    return sheet;
}

QWidget* furnish(GalleryWorkspace& workspace, const QString& state)
{
    world(workspace);
    const Space space = island();
    // Resolved from the same space the sheet receives, so the house and the space cannot drift
    // apart when island() changes.
    const QString house = IslandResolve::resolve(space).house;
    auto* sheet = new FurnishSheet(workspace.data(), space, house, {}, {},
                                   state == QLatin1String("room") ? std::optional<QString>(QStringLiteral("kitchen"))
                                                                  : std::nullopt);
    // The kinds come from the model, so this state follows whatever is offered. first() must not
    // be called on an empty list, hence the check.
    const QStringList kinds = sheet->model().offeredKinds();
    if (state == QLatin1String("room") && !kinds.isEmpty())
        sheet->model().setKind(kinds.first());
    return sheet;
}

QList<Item> tasks()
{
    QList<Item> items;
    const QStringList titles{QStringLiteral("Descale the kettle"), QStringLiteral("Wash the curtains"),
                             QStringLiteral("Change the bulb in the hall")};
    for (int i = 0; i < titles.size(); ++i) {
        Item item;
        item.id = QStringLiteral("t%1").arg(i);
        item.spaceId = QStringLiteral("g1");
        item.title = titles[i];
        // Just the first task names a room, the kitchen; the other two belong to the house as a
        // whole. Both cases are thus on the screen at once.
        item.place = ItemPlace{QStringLiteral("house"), i == 0 ? std::optional<QString>(QStringLiteral("kitchen")) : std::nullopt,
                               std::nullopt};
        items.append(item);
    }
    return items;
}

QWidget* house(GalleryWorkspace& workspace, const QString& state)
{
    // The path holds the id from island(); with another id there the view would ask for a presence
    // that has no reply.
    workspace.service().answer(QStringLiteral("GET /api/v1/spaces/g1/presence"), 200,
                               R"({"people":[{"userId":"u1","name":"Aigerim Sadykova","mode":"sleep"},)"
                               R"({"userId":"u2","name":"Timur","mode":"cooking"}]})");
    auto* view = new HouseInsideView(workspace.data(), island(), tasks(), true, {});
    if (state == QLatin1String("piece")) {
        // The local list keeps the piece alive while select() changes the model, since room and id
        // are read from it. With nothing placed, the view stays without a selection.
        const QList<PlacedPiece> placed = view->model().placedPieces();
        if (!placed.isEmpty())
            view->model().select(placed.first().room, placed.first().id);
    }
    return view;
}

QWidget* look(GalleryWorkspace& workspace, const QString& state)
{
    const bool isPrivate = state == QLatin1String("private");
    // The client is looked up through the workspace at each call. The lambda holds a reference, so
    // the workspace must outlive the sheet.
    auto* sheet = new LookSheet([&workspace] { return workspace.data().client(); }, LookOwner::space("g1"),
                                std::nullopt, QStringLiteral("dacha"), isPrivate, {});
    if (state == QLatin1String("failed")) {
        // The picker is replaced before the click, as click() runs its handlers at once. It hands
        // over bytes that are no image, so the upload fails without a file dialog.
        sheet->setPicker([] { return std::optional<QByteArray>("not a picture"); });
        sheet->uploadButton(LookSlot::banner)->click();
    }
    return sheet;
}

// Runs during static initialisation and only passes on function pointers; no widget is made here.
const bool registered = [] {
    Gallery::add({QStringLiteral("island-editor"),
                  {QStringLiteral("ready"), QStringLiteral("build"), QStringLiteral("inside"), QStringLiteral("circle"),
                   QStringLiteral("failed")},
                  QSize(720, 1400), editor});
    Gallery::add({QStringLiteral("furnish-sheet"), {QStringLiteral("all"), QStringLiteral("room")}, QSize(620, 760),
                  furnish});
    Gallery::add({QStringLiteral("house-inside"), {QStringLiteral("narrow"), QStringLiteral("piece")}, QSize(760, 900),
                  house});
    // The same builder as above: house() treats "narrow" and "wide" alike, and the size alone
    // makes the difference.
    Gallery::add({QStringLiteral("house-inside-wide"), {QStringLiteral("wide")}, QSize(1200, 760), house});
    Gallery::add({QStringLiteral("look-sheet"), {QStringLiteral("presets"), QStringLiteral("private"),
                                                 QStringLiteral("failed")},
                  QSize(560, 720), look});
    return true;
}();

}  // namespace interior_screens
