/*
 * Builds both kinds of picture from the same five tasks and one fixed moment, so that due dates
 * look the same on whatever day the gallery runs. sheet() passes on the tasks of a single area,
 * while controls() gives the world the full list. Both hand that moment to their view as its
 * clock.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/PlaceSheet.h"
#include "api/records/Space.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

// The sheet of an island's place (with the mascot's tip, and empty) and the
// pixel world with its controls row under the scene.
namespace place_sheet_screens {

// A local time, to which every task's dates are relative. A view left on the real clock would
// drift away from them, turning upcoming tasks into overdue ones.
const QDateTime now(QDate(2026, 7, 14), QTime(11, 0));

Space island(const QString& id, const QString& name, const QString& kind)
{
    Space made;
    made.id = id;
    made.name = name;
    made.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    made.kind = kind;
    return made;
}

// Every task belongs to island "p1" and has a place. Without a due date it is simply undated.
Item task(const QString& id, const QString& title, std::optional<QDateTime> due, const QString& area,
          ItemStatus status = ItemStatus::open)
{
    Item item;
    item.id = id;
    item.spaceId = QStringLiteral("p1");
    item.title = title;
    item.dueAt = std::move(due);
    item.status = status;
    item.place = ItemPlace{area, std::nullopt, std::nullopt};
    item.createdBy = QStringLiteral("gallery");
    item.createdAt = item.updatedAt = now.addDays(-10);
    item.version = 1;
    return item;
}

// Counted from 14 July: "t1" was due on the 11th and is overdue, "t2" is due on the 16th, "t3" has
// no date, "t4" is past its date but done, and "t5" is overdue in the other area.
QList<Item> tasks()
{
    return {task("t1", "Repaint the garden bench", now.addDays(-3), "left"),
            task("t2", "Buy seedlings for the greenhouse", now.addDays(2), "left"),
            task("t3", "Fix the gate latch", std::nullopt, "left"),
            task("t4", "Water the apple trees", now.addDays(-1), "left", ItemStatus::done),
            task("t5", "Clean the barbecue", now.addDays(-2), "right")};
}

QWidget* sheet(GalleryWorkspace& workspace, const QString& state)
{
    // "tasks" keeps "t1" to "t4" and drops "t5", which lies on the right; "empty" leaves the list
    // as it is. Reading the place without a check relies on task() having set it.
    QList<Item> items;
    if (state == QLatin1String("tasks"))
        for (const Item& item : tasks())
            if (item.place->area == QLatin1String("left"))
                items.append(item);
    auto* made = new PlaceSheet(workspace.data(), island("p1", "Summer house", "dacha"), QStringLiteral("left"), items,
                                {}, {});
    made->setNow([] { return now; });
    return made;
}

QWidget* controls(GalleryWorkspace& workspace, const QString& state)
{
    auto* view = new PixelWorldView;
    view->setNow([] { return now; });
    view->setAppData(&workspace.data());
    view->setShowsControls(true);
    // "island" shows this one space and "islands" three. The tasks all carry "p1", so the two
    // added islands have none.
    QList<Space> spaces{island("p1", "Summer house", "dacha")};
    if (state == QLatin1String("islands"))
        spaces += {island("p2", "Home", "personal"), island("p3", "Apartment renovation", "project")};
    view->setSpaces(spaces);
    view->setItems(tasks());
    return view;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("place-sheet"), {QStringLiteral("tasks"), QStringLiteral("empty")}, QSize(560, 600),
                  sheet});
    Gallery::add({QStringLiteral("world-controls"), {QStringLiteral("island"), QStringLiteral("islands")},
                  QSize(704, 480), controls});
    return true;
}();

}  // namespace place_sheet_screens
