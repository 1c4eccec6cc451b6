/*
 * Registers one gallery entry for the room of a space, with states for its items, its people, a
 * held item and the furniture editor. Most states build a SpaceWorldView from an Inputs value
 * holding the space and its items, while "in-island" returns early with a SpaceItemsView switched
 * to its world mode. Service answers for the people are set before the view exists. Furnishing and
 * holding come after, because they work through the model of the finished view.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/spaces/SpaceItemsModel.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "DozudOru/world/room/SpaceRoomEditing.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace space_room_screens {

// The kind is all that varies between rooms. The id "room-s1" is written out again in items() and
// in the service paths below, so a change here has to be made there too.
Space island(const QString& kind)
{
    Space made;
    made.id = QStringLiteral("room-s1");
    made.name = QStringLiteral("Home");
    made.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    made.kind = kind;
    made.encMode = QStringLiteral("standard");
    made.memberScope = QStringLiteral("inherit");
    return made;
}

// Items whose titles call up different objects, some due, one important,
// one left untouched for weeks.
QList<Item> items(const QDateTime& now)
{
    struct Row {
        const char* title;
        int dueInHours;
        int untouchedDays;
        bool important;
    };
    // Columns are title, hours until due, days untouched and importance. Zero hours means no due
    // date, so only the dishes (three hours late), the gift and the dentist get one.
    const Row rows[] = {
        {"Water the plants", 0, 0, false},       {"Wash the dishes", -3, 0, false},
        {"Buy a gift for Mum", 30, 0, true},      {"Take out the trash", 0, 20, false},
        {"Read the new book", 0, 0, false},       {"Dentist appointment", 4, 0, false},
        {"Do the laundry", 0, 3, false},
    };
    QList<Item> list;
    int n = 0;
    for (const Row& row : rows) {
        Item item;
        // Counted from 1 in row order; the "held" state picks its item by this number, so a row
        // inserted early shifts it.
        item.id = QStringLiteral("room-item-%1").arg(++n);
        item.spaceId = QStringLiteral("room-s1");
        item.title = QString::fromUtf8(row.title);
        if (row.dueInHours != 0)
            item.dueAt = now.addSecs(3600LL * row.dueInHours);
        item.important = row.important;
        // Both times move back together, so the trash with 20 days looks created and last changed
        // 20 days ago.
        item.createdAt = item.updatedAt = now.addDays(-row.untouchedDays);
        item.version = 1;
        list.append(item);
    }
    return list;
}

// Two people are present but just the first has a stored position, and the second also comes
// without a mood, so the room is shown with incomplete data as well.
void answerPeople(GalleryWorkspace& workspace)
{
    workspace.service().answer(
        QStringLiteral("GET /api/v1/spaces/room-s1/presence"), 200,
        QByteArray(R"({"people":[{"userId":"m1","name":"Aigerim","mode":"work","mood":"good"},)"
                   R"({"userId":"m2","name":"Timur","mode":"cooking"}]})"));
    workspace.service().answer(QStringLiteral("GET /api/v1/spaces/room-s1/room/positions"), 200,
                               QByteArray(R"({"items":[{"userId":"m1","x":6.5,"y":2.5}]})"));
}

// The room being furnished: the editor open, a piece picked, or a move
// whose save the service refused.
void furnish(GalleryWorkspace& workspace, SpaceWorldView& view, const QString& state)
{
    // A reference into the view's model, so the view must already exist and the edits show in it
    // directly.
    SpaceRoomEditing& editing = view.model().editing();
    // Set before any editing starts, so the refusal is ready whenever the save is sent.
    if (state == QStringLiteral("not-saved"))
        workspace.service().answer(QStringLiteral("PATCH /api/v1/spaces/room-s1"), 500,
                                   QByteArray(R"({"error":{"code":"unavailable","message":"down"}})"));
    editing.open();
    // "furnish" ends here with the editor open and nothing picked. "furnish-picked" goes on to the
    // pick and stops after it.
    if (state == QStringLiteral("furnish"))
        return;
    editing.pick(QStringLiteral("lamp-5"));
    if (state == QStringLiteral("not-saved")) {
        // The lamp carried two cells back, as the pointer would.
        for (const RoomKit::Piece& piece : editing.room().pieces) {
            if (piece.id != QStringLiteral("lamp-5"))
                continue;
            // The middle of the piece's first cell. A lamp at (3, 4) would be grabbed at (3.5,
            // 4.5) and dragged to (3.5, 2.5): the column stays, the row drops by two.
            const QPointF grab(piece.x + 0.5, piece.y + 0.5);
            editing.takePiece(piece.id, grab);
            editing.dragPiece(grab + QPointF(0, -2));
            editing.dropPiece();
        }
        editing.close();
    }
}

const bool registered = [] {
    Gallery::add({QStringLiteral("space-room"),
                  {QStringLiteral("items"), QStringLiteral("people"), QStringLiteral("empty"),
                   QStringLiteral("held"), QStringLiteral("dacha"), QStringLiteral("in-island"),
                   QStringLiteral("furnish"), QStringLiteral("furnish-picked"), QStringLiteral("not-saved")},
                  QSize(480, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Taken from the workspace's clock rather than the system's, so the items'
                      // due times and ages follow the clock the workspace provides.
                      const QDateTime now = workspace.data().clock().now();
                      if (state == QStringLiteral("in-island")) {
                          auto* view = new SpaceItemsView(island(QStringLiteral("home")), workspace.data());
                          view->model().setViewMode(SpaceViewMode::world);
                          return view;
                      }
                      if (state == QStringLiteral("people"))
                          answerPeople(workspace);
                      SpaceWorldView::Inputs inputs;
                      inputs.space = island(state == QStringLiteral("dacha") ? QStringLiteral("dacha") : QStringLiteral("home"));
                      // For "empty" the list keeps its default and the room is built without
                      // items.
                      if (state != QStringLiteral("empty"))
                          inputs.items = items(now);
                      auto* view = new SpaceWorldView(std::move(inputs), workspace.data());
                      // The prefix covers both "furnish" and "furnish-picked"; "not-saved" does
                      // not share it and needs its own test.
                      if (state.startsWith(QStringLiteral("furnish")) || state == QStringLiteral("not-saved"))
                          furnish(workspace, *view, state);
                      if (state == QStringLiteral("held")) {
                          // The third row, "Buy a gift for Mum". No drop follows, so the item
                          // stays in the hand while the draft text is filled in.
                          view->model().dragItem(QStringLiteral("room-item-3"), {4.2, 6.4});
                          view->model().setDraft(QStringLiteral("Fix the shelf"));
                      }
                      return view;
                  }});
    return true;
}();

} // namespace space_room_screens
