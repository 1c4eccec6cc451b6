/*
 * Builds the app's own world views over sample islands, with every clock fixed to a day in July
 * 2026 so that the sky and due dates do not depend on when the gallery runs. Some views are handed
 * their islands directly. The spaces tab gets them through its model instead, from answers placed
 * in the gallery's service before the view is made. Where a screen has to open a room or an
 * island, it waits for the model's list to change, since there is nothing to open until then.
 * Registration only stores the lambdas; no widget is created until one runs.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/islands/IslandWorldWithDrawer.h"
#include "DozudOru/islands/IslandsListView.h"
#include "DozudOru/spaces/SpaceViewMode.h"
#include "DozudOru/spaces/SpacesPixelHome.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/SpacesView.h"
#include "DozudOru/spaces/SpacesWorldMode.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/WorldCard.h"
#include "api/records/Space.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryService.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>

// The pixel world: the view at each hour of the sky and in the overview,
// the world card of the day's screen and the spaces tab's world view.
namespace world_view_screens {

// The owner, scope and encryption mode are the same for every island; a screen that needs another
// value changes its own copy.
Space island(const QString& id, const QString& name, const QString& kind)
{
    Space made;
    made.id = id;
    made.name = name;
    made.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    made.kind = kind;
    made.memberScope = QStringLiteral("all");
    made.encMode = QStringLiteral("shared");
    return made;
}

// The ids and the order are relied on below: "w1" and "w3" by name, the second and third islands
// by index.
QList<Space> islands()
{
    return {island("w1", "Home", "personal"), island("w2", "Apartment renovation and small repairs", "project"),
            island("w3", "Summer house", "dacha"), island("w4", "Trip to the mountains", "trip")};
}

// The service lists the islands and no circles.
void answerIslands(GalleryWorkspace& workspace)
{
    // Goes through toJson, so the model reads the islands as it would a listing from the service.
    // Call this before building the view, so the answers are there whenever it asks.
    QJsonArray spaces;
    for (const Space& space : islands())
        spaces.append(space.toJson());
    workspace.service().answerItems(QStringLiteral("GET /api/v1/spaces"), spaces);
    // An empty list, so the request for circles is answered too.
    workspace.service().answerItems(QStringLiteral("GET /api/v1/circles"), QJsonArray());
}

// Gives local time, as QDateTime does when no zone is named. The hour has to be from 0 to 23, or
// the QTime is invalid.
QDateTime at(int hour)
{
    return QDateTime(QDate(2026, 7, 14), QTime(hour, 0));
}

const bool registered = [] {
    Gallery::add({QStringLiteral("world-view"),
                  {QStringLiteral("day"), QStringLiteral("night"), QStringLiteral("overview"), QStringLiteral("none")},
                  QSize(704, 352), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      auto* view = new PixelWorldView;
                      // Only "night" moves the clock to 23; the other states, the overview
                      // included, are at 11.
                      const int hour = state == QStringLiteral("night") ? 23 : 11;
                      // The hour is captured by value because the view keeps the function after
                      // this lambda has returned.
                      view->setNow([hour] { return at(hour); });
                      if (state != QStringLiteral("none"))
                          view->setSpaces(islands());
                      // The second island, "w2". In the "none" state this runs with no islands
                      // set.
                      view->setCurrent(1);
                      view->setOverview(state == QStringLiteral("overview"));
                      return view;
                  }});
    Gallery::add({QStringLiteral("world-card"), {QStringLiteral("island"), QStringLiteral("evening")}, QSize(420, 240),
                  [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      // The same 240 as the screen's registered height.
                      auto* card = new WorldCard(240);
                      const int hour = state == QStringLiteral("evening") ? 19 : 10;
                      card->scene()->setNow([hour] { return at(hour); });
                      card->setSpaces(islands());
                      card->setIndex(1);
                      // The header gets the same hour as the scene's clock, 19 or 10, so the
                      // greeting and the sky belong to the same part of the day.
                      card->showHeader(QStringLiteral("Aigerim"), at(hour));
                      return card;
                  }});
    Gallery::add({QStringLiteral("spaces-world"), {QStringLiteral("loaded"), QStringLiteral("room")}, QSize(420, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answerIslands(workspace);
                      auto* view = new SpacesView(workspace.data());
                      // The world and the map keep separate clocks, so both are set; with one left
                      // out, part of the tab would follow the real time.
                      view->world()->setNow([] { return at(12); });
                      view->worldMap()->map()->setNow([] { return at(12); });
                      view->model().setViewMode(SpaceViewMode::world);
                      if (state == QStringLiteral("room")) {
                          SpacesWorldMode* world = view->worldMap();
                          // The list may change more than once. The check for an empty list
                          // protects first(), and the check for being inside keeps a later change
                          // from entering the room again. With world as the context object, the
                          // connection ends when world is destroyed.
                          QObject::connect(&view->model(), &SpacesModel::listChanged, world, [view, world] {
                              if (!view->model().spaces().isEmpty() && !world->insideSpace())
                                  world->setInsideSpace(view->model().spaces().first());
                          });
                      }
                      return view;
                  }});
    Gallery::add({QStringLiteral("spaces-pixel"), {QStringLiteral("islands"), QStringLiteral("island")}, QSize(760, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // This is a static setting and not a property of the view, so it is switched
                      // on before the view is built and its pixel home is used.
                      PixelWorldSetting::setEnabled(true);
                      answerIslands(workspace);
                      auto* view = new SpacesView(workspace.data());
                      view->pixelHome()->list()->setNow([] { return at(12); });
                      view->pixelHome()->world()->world()->setNow([] { return at(12); });
                      if (state == QStringLiteral("island")) {
                          // Opens the summer house by id as soon as the model has any spaces. Once
                          // the world is open, further list changes do nothing.
                          QObject::connect(&view->model(), &SpacesModel::listChanged, view, [view] {
                              if (!view->pixelHome()->worldOpen() && !view->model().spaces().isEmpty())
                                  view->pixelHome()->openIsland(QStringLiteral("w3"));
                          });
                      }
                      return view;
                  }});
    Gallery::add({QStringLiteral("islands-list"), {QStringLiteral("filled"), QStringLiteral("empty")}, QSize(900, 640),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* view = new IslandsListView(workspace.data(), IslandMenuActions{});
                      view->setNow([] { return at(12); });
                      if (state == QStringLiteral("filled")) {
                          QList<Space> spaces = islands();
                          // Changes only this copy of the third island, "w3", so the list has one
                          // private island among shared ones.
                          spaces[2].encMode = QStringLiteral("private");
                          Item late;
                          late.id = QStringLiteral("late");
                          late.spaceId = QStringLiteral("w1");
                          late.title = QStringLiteral("Pay the electricity bill");
                          // Due on 12 July at 9, against a clock at noon on 14 July, so it is two
                          // days and three hours late.
                          late.dueAt = at(9).addDays(-2);
                          // Starts as a copy of the late item and keeps its title; the id, the
                          // island and the due date are replaced. It falls due on 17 July, three
                          // days ahead.
                          Item open = late;
                          open.id = QStringLiteral("open");
                          open.spaceId = QStringLiteral("w3");
                          open.dueAt = at(9).addDays(3);
                          // The last value is the user id, the same "gallery" that owns the
                          // islands.
                          view->setInputs({spaces, {}, {late, open}, QStringLiteral("gallery")});
                      } else {
                          view->setInputs({});
                      }
                      return view;
                  }});
    Gallery::add({QStringLiteral("island-world"), {QStringLiteral("collapsed"), QStringLiteral("expanded")}, QSize(420, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* view = new IslandWorldWithDrawer(workspace.data(), {});
                      // The drawer's view and the world inside it each have their own clock, and
                      // both are set to noon.
                      view->setNow([] { return at(12); });
                      view->world()->setNow([] { return at(12); });
                      view->setSpaces(islands());
                      Item task;
                      task.id = QStringLiteral("t1");
                      task.spaceId = QStringLiteral("w1");
                      task.title = QStringLiteral("Fix the garden gate");
                      // Due on 15 July at 9, which is 21 hours after the fixed clock.
                      task.dueAt = at(9).addDays(1);
                      view->setItems({task});
                      view->setExpanded(state == QStringLiteral("expanded"));
                      // Comes after all the setters, so that the rebuild sees the islands, the
                      // item and the drawer's state together.
                      view->rebuildNow();
                      return view;
                  }});
    return true;
}();

}  // namespace world_view_screens
