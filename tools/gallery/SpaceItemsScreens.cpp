/*
 * Registers two gallery entries, the items of one space and a smart list over all items. Both fill
 * the workspace's local store with the same five sample tasks before the view is made, and "empty"
 * skips that step. The "goal" state also prepares a service answer and loads the goals, so that
 * one of the tasks belongs to a goal. The space's id ties it all together: the view, the stored
 * items and the goal take it from the same function.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/spaces/SmartListView.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QSettings>

namespace space_items_screens {

Space island()
{
    Space made;
    made.id = QStringLiteral("s2");
    made.name = QStringLiteral("Apartment renovation");
    made.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    made.kind = QStringLiteral("project");
    made.encMode = QStringLiteral("standard");
    made.memberScope = QStringLiteral("inherit");
    return made;
}

// With `allDone` every task is done: the open section says it is empty.
void storeItems(LocalStore& store, bool withGoal = false, bool allDone = false)
{
    // Read once, so all rows share one moment. Due and completion times are offsets from it, which
    // keeps an overdue task overdue on whatever day the gallery is opened.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Row {
        const char* title;
        ItemStatus status;
        int dueInHours;
        bool important;
    };
    // The order matters: ids and the goal's step go by position, and "Buy primer" must stay third
    // to match the test for n == 3 below.
    const Row rows[] = {
        {"Choose tiles for the bathroom", ItemStatus::open, 26, true},
        {"Call the electrician about the wiring in the hall and the kitchen", ItemStatus::open, -5, false},
        {"Buy primer", ItemStatus::open, 0, false},
        {"Measure the windows", ItemStatus::done, 0, false},
        {"Take out the old wardrobe", ItemStatus::done, 0, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        Item item;
        item.id = QStringLiteral("g-item-%1").arg(++n);
        item.spaceId = island().id;
        item.title = QString::fromUtf8(row.title);
        item.status = allDone ? ItemStatus::done : row.status;
        // Zero stands for no due date, not for due now. 26 gives a time 26 hours ahead, and -5
        // gives 18000 seconds ago, an overdue task.
        if (row.dueInHours != 0)
            item.dueAt = now.addSecs(3600LL * row.dueInHours);
        if (row.important)
            item.important = true;
        if (withGoal && n == 3)
            item.goalId = QStringLiteral("g1");
        // Each done task gets its own time, ten minutes further back per row: the fourth was
        // completed 40 minutes ago, the fifth 50. With allDone the first row gets 10 minutes. Open
        // tasks keep completedAt unset.
        if (item.status == ItemStatus::done)
            item.completedAt = now.addSecs(-600LL * n);
        item.createdAt = now;
        item.updatedAt = now;
        item.version = 1;
        store.upsertItem(item);
    }
}

// The "world" state differs from "loaded" by the pixel setting alone. That setting is written for
// every state, so the others turn it off again.
const bool registered = [] {
    Gallery::add({QStringLiteral("space-items"),
                  {QStringLiteral("loaded"), QStringLiteral("empty"), QStringLiteral("goal"), QStringLiteral("world"),
                   QStringLiteral("all-done")},
                  QSize(480, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      const bool goal = state == QStringLiteral("goal");
                      // The pixel world's header: the island itself.
                      UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"),
                                                        state == QStringLiteral("world"));
                      if (state != QStringLiteral("empty"))
                          storeItems(workspace.data().store(), goal, state == QStringLiteral("all-done"));
                      // The answer has to be in place before load() sends the request. Its goal id
                      // "g1" is the one storeItems gives to the third task, and %1 becomes "s2",
                      // the space being shown.
                      if (goal) {
                          // The island's goal, of which "Buy primer" is a step.
                          workspace.service().answer(
                              QStringLiteral("GET /api/v1/goals"), 200,
                              QStringLiteral(R"({"items":[{"id":"g1","spaceId":"%1","ownerId":"gallery","title":"Renovate the bathroom",)"
                                             R"("hideTitle":false,"status":"open","createdAt":"2026-01-01T00:00:00.000Z","viewer":"owner",)"
                                             R"("steps":[],"progress":{"done":1,"total":4}}]})")
                                  .arg(island().id)
                                  .toUtf8());
                          // The program loads the goals at its start.
                          workspace.data().goals().load();
                      }
                      return new SpaceItemsView(island(), workspace.data());
                  }});
    Gallery::add({QStringLiteral("smart-list"), {QStringLiteral("loaded"), QStringLiteral("empty")}, QSize(480, 640),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Called with the defaults: no goal, three tasks open and two done.
                      if (state == QStringLiteral("loaded"))
                          storeItems(workspace.data().store());
                      return new SmartListView(SmartList::all, workspace.data());
                  }});
    return true;
}();

} // namespace space_items_screens
