/*
 * Covers the islands screen from its plain rules up to the full view. The first tests check
 * grouping, row marks, sheet identities and the kind picker without any account. The rest use a
 * fixture with scripted service answers and a local store: they build a SpacesModel or a whole
 * SpacesView, let pending work run with settle(), and then compare the model, the store, the
 * router and the visible widgets. The pixel world is switched through a stored setting, so a test
 * that wants it from the start sets it before building the view. The last tests paint rows into
 * images and judge their colours.
 */
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/spaces/SpaceKindOption.h"
#include "DozudOru/spaces/SpaceKindPicker.h"
#include "DozudOru/spaces/SpaceViewMode.h"
#include "DozudOru/spaces/SpacesListModel.h"
#include "DozudOru/spaces/SpacesRowDelegate.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/SpacesRules.h"
#include "DozudOru/spaces/SpacesPixelHome.h"
#include "DozudOru/islands/IslandWorldWithDrawer.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/spaces/SpacesView.h"
#include "DozudOru/spaces/SpacesWorldMode.h"
#include "DozudOru/world/room/WorldRoomOverlay.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/PlaceSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/interior/HouseInsideView.h"
#include "design-system/ui/SheetHost.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include "design-system/ui/ActionMenu.h"

#include <QtCore/QJsonArray>
#include <QtGui/QImage>
#include <cmath>
#include <QtGui/QPainter>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QLabel>

namespace spaces_model_test {

using namespace app_data_fixture;

// A missing favourite mark stays missing and is not turned into false, because the rules are
// tested for both. The id doubles as the name, which is why row texts below read like ids.
Space space(const QString& id, const QString& ownerKind, const QString& ownerId, std::optional<bool> favorite = {},
            const QString& kind = QStringLiteral("home"))
{
    Space made;
    made.id = id;
    made.owner = {ownerKind, ownerId};
    made.kind = kind;
    made.name = id;
    made.favorite = favorite;
    made.encMode = QStringLiteral("shared");
    made.memberScope = QStringLiteral("all");
    return made;
}

// The circle has no members; the grouping of islands looks at its id, and headers show its name.
FamilyCircle circle(const QString& id)
{
    FamilyCircle made;
    made.id = id;
    made.kind = QStringLiteral("family");
    made.name = QStringLiteral("Circle ") + id;
    made.ownerId = QStringLiteral("u1");
    return made;
}

QStringList ids(const QList<Space>& spaces)
{
    QStringList out;
    for (const Space& entry : spaces)
        out.append(entry.id);
    return out;
}

// Builds the {"items":[...]} body that the scripted list routes return. It works for each record
// type with a toJson() method.
template <class T> QByteArray itemsOf(const QList<T>& records)
{
    QJsonArray items;
    for (const T& record : records)
        items.append(record.toJson());
    return QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson(QJsonDocument::Compact);
}

QByteArray json(const Space& record)
{
    return QJsonDocument(record.toJson().toObject()).toJson(QJsonDocument::Compact);
}

TEST(SpacesRules, GroupsByOwnerWithFavouritesFirstExceptShared)
{
    // The order is mixed on purpose. "u-a" belongs to another user and still counts as personal,
    // since the owner's kind decides. "odd" carries the id c1 but the kind "team", so it must turn
    // up in no group.
    const QList<Space> spaces{
        space("u-a", "user", "someone"),       space("c1-a", "circle", "c1"),
        space("x-a", "circle", "foreign"),     space("u-b", "user", "u1", true),
        space("c1-b", "circle", "c1", true),   space("x-b", "circle", "other", true),
        space("odd", "team", "c1"),
    };
    const QList<FamilyCircle> circles{circle("c1"), circle("c2")};
    EXPECT_EQ(ids(SpacesRules::personalSpaces(spaces)), QStringList({"u-b", "u-a"}));
    EXPECT_EQ(ids(SpacesRules::circleSpaces(spaces, circles[0])), QStringList({"c1-b", "c1-a"}));
    EXPECT_TRUE(SpacesRules::circleSpaces(spaces, circles[1]).isEmpty());
    // Shared islands keep the order they came in: "x-b" is a favourite and still follows "x-a". In
    // the personal and circle groups the favourite moves to the front.
    EXPECT_EQ(ids(SpacesRules::sharedSpaces(spaces, circles)), QStringList({"x-a", "x-b"}));
}

TEST(SpacesRules, MarksOfARow)
{
    // One row of the table: three properties of an island, then what its row must show, what a
    // toggle would send and whether it may be archived.
    struct Case {
        std::optional<bool> favorite;
        QString encMode;
        QString kind;
        bool favoriteShown, sendsFavorite, lockShown, archivable;
    };
    // A toggle sends the opposite of what is shown, so a missing mark counts as not favourite and
    // sends true. The lock needs the exact word "private": neither an empty mode nor "Private"
    // shows it. Kind "personal" is the one here that cannot be archived.
    const QList<Case> cases{
        {std::nullopt, "shared", "home", false, true, false, true},
        {true, "private", "personal", true, false, true, false},
        {false, "", "project", false, true, false, true},
        {false, "Private", "trip", false, true, false, true},
    };
    for (const Case& c : cases) {
        Space s = space("s", "user", "u1", c.favorite, c.kind);
        s.encMode = c.encMode;
        EXPECT_EQ(SpacesRules::isFavorite(s), c.favoriteShown) << c.kind.toStdString();
        EXPECT_EQ(SpacesRules::favoriteAfterToggle(s), c.sendsFavorite) << c.kind.toStdString();
        EXPECT_EQ(SpacesRules::isPrivate(s), c.lockShown) << c.kind.toStdString();
        EXPECT_EQ(SpacesRules::canArchive(s), c.archivable) << c.kind.toStdString();
    }
}

TEST(SpacesSheet, Identities)
{
    const Space s = space("s1", "user", "u1");
    // Each identity is built from what tells one sheet from another. A new island names its owner,
    // "any", "me" or a circle's id, then its spot or "auto". The spot {3, 5, 1} gives "3:5", so
    // the third value plays no part, and a given circle wins over the only-me flag.
    const QList<QPair<SpacesSheet, QString>> cases{
        {SpacesSheet::newSpace(), "new-space-any-auto"},
        {SpacesSheet::newSpace(std::nullopt, true, SpaceMapSpot{3, 5, 1}), "new-space-me-3:5"},
        {SpacesSheet::newSpace(QStringLiteral("c1")), "new-space-c1-auto"},
        {SpacesSheet::newSpace(QStringLiteral("c1"), true), "new-space-c1-auto"},
        {SpacesSheet::circleSheet(circle("c9")), "circle-c9"},
        {SpacesSheet::renameSpace(s), "rename-s1"},
        {SpacesSheet::archiveSpace(s), "archive-s1"},
        {SpacesSheet::place(s, QStringLiteral("garden")), "place-s1-garden"},
        {SpacesSheet::customize(s), "customize-s1"},
        {SpacesSheet::newCircle(), "new-circle"},
    };
    for (const auto& [sheet, identity] : cases)
        EXPECT_EQ(sheet.identity(), identity);
}

TEST(SpacesKinds, RawWordsAreExact)
{
    EXPECT_EQ(fromRaw<SpaceKindOption>("dacha"), SpaceKindOption::dacha);
    // Matching is exact: a capital or a trailing blank fails. "personal" fails as well, although
    // an island can have that kind, because it is not offered as a choice.
    for (const char* other : {"personal", "", "Home", "home "})
        EXPECT_FALSE(fromRaw<SpaceKindOption>(other).has_value()) << other;
    EXPECT_EQ(fromRaw<SpaceViewMode>("world"), SpaceViewMode::world);
    EXPECT_FALSE(fromRaw<SpaceViewMode>("map").has_value());
    for (const auto& [kind, word] : wireWords(SpaceKindOption{}))
        EXPECT_EQ(kindSymbol(kind).toUtf8().size(), 4) << word;
}

TEST(SpacesKinds, ThePickerKeepsOneChosenTile)
{
    SpaceKindPicker picker;
    picker.resize(420, 200);
    picker.show();
    // Reads the checked tiles anew at each call and gives all of them, so two tiles checked at
    // once would show up as two names.
    auto chosen = [&] {
        QStringList names;
        for (auto* tile : picker.findChildren<QAbstractButton*>())
            if (tile->isChecked())
                names.append(tile->objectName());
        return names;
    };
    // "personal" is no choice of the picker, so fromRaw gives nothing and no tile is checked.
    picker.setSelection(fromRaw<SpaceKindOption>("personal"));
    EXPECT_TRUE(chosen().isEmpty());
    QTest::mouseClick(picker.findChild<QAbstractButton*>("spaces.kind.home"), Qt::LeftButton);
    QTest::mouseClick(picker.findChild<QAbstractButton*>("spaces.kind.trip"), Qt::LeftButton);
    EXPECT_EQ(chosen(), QStringList({"spaces.kind.trip"}));
    // A second click on the chosen tile must not clear it; a plain checkable button would switch
    // itself off.
    QTest::mouseClick(picker.findChild<QAbstractButton*>("spaces.kind.trip"), Qt::LeftButton);
    EXPECT_EQ(chosen(), QStringList({"spaces.kind.trip"}));
    EXPECT_EQ(picker.selection(), SpaceKindOption::trip);
}

// Each test starts with an account, one personal island and one island of circle c1 behind the
// scripted routes. Nothing is loaded yet: a test may still change the answers or fill the store
// before it builds its model or view.
class Spaces : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    QList<Space> answered{space("home", "user", "u1"), space("c1-a", "circle", "c1")};

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
        service.answer("GET /api/v1/circles", 200, itemsOf(QList<FamilyCircle>{circle("c1")}));
    }
    void TearDown() override
    {
        // The account data goes before the base fixture, whose service it was set up to talk to.
        data.reset();
        AppDataTest::TearDown();
    }
    // The message in this answer is the one the error block has to show word for word.
    void failSpaces() { service.answer("GET /api/v1/spaces", 503, R"({"error":{"code":"down","message":"Down for a moment"}})"); }
    // An open task of `spaceId`, in `area` when one is given.
    void storeTask(const QString& id, const QString& spaceId, const std::optional<QString>& area,
                   ItemStatus status = ItemStatus::open)
    {
        Item item;
        item.id = id;
        item.spaceId = spaceId;
        item.title = QStringLiteral("Task ") + id;
        item.status = status;
        // A task without an area gets no place at all, which is how the house test below makes a
        // task that lies in no part of the island.
        if (area)
            item.place = ItemPlace{*area, std::nullopt, std::nullopt};
        item.createdBy = QStringLiteral("u1");
        // All tasks stored here share one creation time, so the order in which they are listed
        // cannot come from these times.
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        item.version = 1;
        data->store().upsertItem(item);
    }
    // The screen shown, with the pixel world's home in it (none when it is off).
    static SpacesPixelHome* showPixelHome(SpacesView& view)
    {
        // The pixel setting has to be in place before the view is built. Check the result before
        // use, as it may be null.
        view.resize(900, 700);
        view.show();
        settle();
        return view.pixelHome();
    }
};

TEST_F(Spaces, FirstLoadFailureShowsTheErrorBlockAndRetryLoads)
{
    // The failure is scripted before the view exists, so the first load meets it. The store is
    // empty at that point, and so there is nothing to show in place of the error.
    failSpaces();
    SpacesView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    SpacesModel& model = view.model();
    ASSERT_FALSE(model.isLoading());
    ASSERT_TRUE(model.error().has_value());
    EXPECT_EQ(*model.error(), "Down for a moment");
    auto* content = view.findChild<QStackedWidget*>();
    auto* error = view.findChild<QLabel*>("spaces.error");
    ASSERT_TRUE(content && error);
    // The error label lies inside a page of the stack, so the page is compared through the label's
    // parent.
    EXPECT_EQ(content->currentWidget(), error->parentWidget());

    service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
    QTest::mouseClick(view.findChild<QPushButton*>("spaces.retry"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(model.error().has_value());
    EXPECT_TRUE(content->currentWidget()->isAncestorOf(view.list()));
    EXPECT_EQ(ids(model.spaces()), QStringList({"home", "c1-a"}));
    // A retry that succeeds fills the store too, not just the screen.
    EXPECT_EQ(ids(data->store().spaces()), QStringList({"home", "c1-a"}));
}

TEST_F(Spaces, CachedSpacesShowAtOnceAndAFailureStaysSilent)
{
    // Stored islands are put in first, so the failing load has something to fall back on. The
    // error then stays unset, unlike in the test above with its empty store.
    data->store().saveSpaces({space("cached", "user", "u1")});
    failSpaces();
    SpacesModel model(*data);
    runTask(model.load());
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.error().has_value());
    EXPECT_EQ(ids(model.spaces()), QStringList({"cached"}));
}

TEST_F(Spaces, SpacesAnsweredButCirclesFailedAreShownNotStored)
{
    data->store().saveSpaces({space("old", "user", "u1")});
    service.answer("GET /api/v1/circles", 500, R"({"error":{"code":"x","message":"broken"}})");
    SpacesModel model(*data);
    runTask(model.load());
    EXPECT_EQ(ids(model.spaces()), QStringList({"home", "c1-a"}));
    // The new islands are on screen, but the store still holds "old": with the circles missing,
    // the answer is not saved. The circles cache is not written either.
    EXPECT_EQ(ids(data->store().spaces()), QStringList({"old"}));
    EXPECT_FALSE(data->store().meta("cache.circles").has_value());
    EXPECT_FALSE(model.error().has_value());
}

// The Refresh key reads the list again, as pulling it down would; the
// world map has no such reload.
TEST_F(Spaces, TheRefreshKeyReloadsTheList)
{
    SpacesView view(*data);
    view.resize(420, 640);
    view.show();
    view.activateWindow();
    // Key events go to the active window, so the test stops here if the window does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    settle();
    ASSERT_TRUE(view.findChild<QStackedWidget*>()->currentWidget()->isAncestorOf(view.list()));
    // The count is taken after the first load has settled, so the key press accounts for exactly
    // one more reading.
    const int before = service.count("GET /api/v1/spaces");
    service.answer("GET /api/v1/spaces", 200, itemsOf(QList<Space>{space("new", "user", "u1")}));
    QTest::keyClick(view.list(), Qt::Key_F5);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/spaces"), before + 1);
    EXPECT_EQ(ids(view.model().spaces()), QStringList({"new"}));

    view.model().setViewMode(SpaceViewMode::world);
    settle();
    // The list is hidden in the world mode, so the key goes to the view itself. The count must
    // stay where the first key press left it.
    QTest::keyClick(&view, Qt::Key_F5);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/spaces"), before + 1);
}

TEST_F(Spaces, ARaisedCirclesRevisionLoadsAgain)
{
    SpacesModel model(*data);
    // start(), unlike a bare load(), also makes the model follow the account's revisions. The
    // raise below must cause one more reading without any call on the model.
    model.start();
    settle();
    const int before = service.count("GET /api/v1/spaces");
    data->raise(AppData::Revision::circles);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/spaces"), before + 1);
}

TEST_F(Spaces, TheFavouriteChangesOnlyWithTheServiceAnswer)
{
    SpacesModel model(*data);
    runTask(model.load());
    Space favored = answered[0];
    favored.favorite = true;
    service.answer("PUT /api/v1/spaces/home/favorite", 200, json(favored));

    // With the answer held back the star must not change yet. It appears once the service has
    // confirmed it, and the store follows.
    service.gate = SharedOutcome<bool>();
    model.startToggleFavorite(model.spaces()[0]);
    settle();
    EXPECT_FALSE(SpacesRules::isFavorite(model.spaces()[0]));
    service.gate->resolve(true);
    settle();
    EXPECT_TRUE(SpacesRules::isFavorite(model.spaces()[0]));
    // The whole body is compared, so an extra field sent along would fail too.
    EXPECT_EQ(QJsonDocument::fromJson(service.requests.last().body.value_or("{}")).object(),
              QJsonObject({{"favorite", true}}));
    EXPECT_TRUE(SpacesRules::isFavorite(data->store().spaces()[0]));

    service.gate.reset();
    service.answer("PUT /api/v1/spaces/home/favorite", 500, R"({"error":{"code":"x","message":"no"}})");
    // This toggle would take the star away. The service refuses, so the star stays and nothing has
    // to be put back.
    runTask(model.toggleFavorite(model.spaces()[0]));
    EXPECT_TRUE(SpacesRules::isFavorite(model.spaces()[0]));
}

TEST_F(Spaces, RowAndAddMenuActionsAreFoundByName)
{
    answered = {space("personal", "user", "u1", std::nullopt, "personal"), space("trip", "user", "u1")};
    service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
    SpacesView view(*data);
    view.show();
    settle();
    SpacesListModel* rows = qobject_cast<SpacesListModel*>(view.list()->model());
    ASSERT_TRUE(rows);

    // The row actions act on the current row, so the row is chosen before its menu is searched.
    // The personal island offers no archiving, while "trip", of the default kind, does.
    view.list()->setCurrentIndex(rows->index(rows->rowOf(SpacesListModel::RowKind::island, "personal")));
    EXPECT_TRUE(ActionMenu::find(view.list(), "spaces.row.rename"));
    EXPECT_FALSE(ActionMenu::find(view.list(), "spaces.row.archive"));
    view.list()->setCurrentIndex(rows->index(rows->rowOf(SpacesListModel::RowKind::island, "trip")));
    ASSERT_TRUE(ActionMenu::trigger(view.list(), "spaces.row.archive"));
    EXPECT_EQ(view.model().sheetIdentity(), "archive-trip");
    view.model().setSheet(std::nullopt);
    settle();
    // A row's menu has no way into the island's house.
    QStringList rowEntries;
    for (const QAction* action : view.list()->actions())
        if (action->objectName().startsWith(QStringLiteral("spaces.row.")))
            rowEntries.append(action->objectName());
    // The list is exact and in order, so any further row action would break this check as well as
    // a missing one.
    EXPECT_EQ(rowEntries, QStringList({"spaces.row.favorite", "spaces.row.rename", "spaces.row.archive"}));

    ASSERT_TRUE(ActionMenu::trigger(&view, "spaces.add.space"));
    EXPECT_EQ(view.model().sheetIdentity(), "new-space-any-auto");
    ASSERT_TRUE(ActionMenu::trigger(&view, "spaces.add.invite"));
    // The invite entry sets a token that is present but empty, which differs from no token at all.
    EXPECT_EQ(data->router().pendingInviteToken(), std::optional<QString>(QString()));
    ASSERT_TRUE(ActionMenu::trigger(&view, "spaces.add.task"));
    EXPECT_TRUE(data->router().showsQuickAdd());

    // The world mode is stored and shows the map of districts in place of
    // the list, or the islands' pixel world while that is on; the list mode
    // brings the list back.
    QTest::mouseClick(view.findChild<QPushButton*>("spaces.view.world"), Qt::LeftButton);
    EXPECT_EQ(defaults->value("world.view").toString(), "world");
    EXPECT_TRUE(view.findChild<QPushButton*>("spaces.view.world")->isChecked());
    EXPECT_FALSE(view.findChild<QPushButton*>("spaces.view.list")->isChecked());
    EXPECT_FALSE(view.list()->isVisible());
    ASSERT_TRUE(view.worldMap());
    EXPECT_TRUE(view.worldMap()->map()->isVisible());
    // Adding up the islands of all districts and comparing with the model shows that the map
    // leaves none out and adds none.
    qsizetype onMap = 0;
    for (const MapDistrict& district : view.worldMap()->map()->scene().districts)
        onMap += district.spaces.size();
    EXPECT_EQ(onMap, view.model().spaces().size());
    EXPECT_FALSE(view.world()->isVisible());
    defaults->setValue("world.pixel.enabled", true);
    // The view already stands in the world mode. Going to the list and back enters the mode again
    // with the pixel setting now on.
    QTest::mouseClick(view.findChild<QPushButton*>("spaces.view.list"), Qt::LeftButton);
    QTest::mouseClick(view.findChild<QPushButton*>("spaces.view.world"), Qt::LeftButton);
    ASSERT_TRUE(view.pixelHome());
    EXPECT_TRUE(view.pixelHome()->isVisible());
    EXPECT_FALSE(view.worldMap()->isVisible());
    // The setting is removed while the pixel world is up; the click on the list must then hide
    // both forms of the world.
    defaults->remove("world.pixel.enabled");
    QTest::mouseClick(view.findChild<QPushButton*>("spaces.view.list"), Qt::LeftButton);
    EXPECT_TRUE(view.list()->isVisible());
    EXPECT_FALSE(view.pixelHome()->isVisible());
    EXPECT_FALSE(view.worldMap()->isVisible());
}

// The hint banner is the list's first row: banner and rows scroll as one
// column, the list itself as tall as all its rows.
TEST_F(Spaces, TheHintScrollsAwayWithTheRows)
{
    QList<Space> many;
    // Thirty rows are more than a view of 500 pixels can hold, so the column has to scroll.
    for (int i = 0; i < 30; ++i)
        many.append(space(QStringLiteral("island%1").arg(i), "user", "u1"));
    answered = many;
    service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
    SpacesView view(*data);
    view.resize(600, 500);
    view.show();
    settle();
    auto* scroll = view.findChild<QScrollArea*>(QStringLiteral("spaces.listScroll"));
    ASSERT_NE(scroll, nullptr);
    auto* hint = view.findChild<HintBanner*>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(scroll->widget()->isAncestorOf(hint));
    EXPECT_TRUE(scroll->widget()->isAncestorOf(view.list()));
    EXPECT_EQ(view.list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The list must be exactly as tall as its rows together. If it were shorter, rows would be cut
    // off without a bar of their own, since the list's scroll bar is turned off.
    int rowsHeight = 0;
    for (int row = 0; row < view.list()->model()->rowCount(); ++row)
        rowsHeight += view.list()->sizeHintForRow(row);
    EXPECT_EQ(view.list()->height(), rowsHeight);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the column scrolls";
}

// An island's row opens with a click, once; Return on the list opens nothing.
TEST_F(Spaces, AnIslandRowOpensWithAClickNotWithReturn)
{
    answered = {space("trip", "user", "u1")};
    service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
    SpacesView view(*data);
    view.resize(600, 800);
    view.show();
    settle();
    auto* rows = qobject_cast<SpacesListModel*>(view.list()->model());
    ASSERT_TRUE(rows);
    const QModelIndex row = rows->index(rows->rowOf(SpacesListModel::RowKind::island, "trip"));
    view.list()->setFocus();
    view.list()->setCurrentIndex(row);
    // The main Return key and the one on the keypad are two key codes in Qt, so both are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(view.list(), key);
    EXPECT_TRUE(data->router().spacesPath().isEmpty());
    view.list()->scrollTo(row);
    // visualRect() is measured in the viewport, so the click is sent there and not to the list.
    // The path must then hold one route, which also rules out a double opening.
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, view.list()->visualRect(row).center());
    EXPECT_EQ(data->router().spacesPath(), QList<Route>{Route::space("trip")});
}

TEST_F(Spaces, TheWorldMapTellsTheRouterItsRoomAndTheRouterClosesIt)
{
    SpacesView view(*data);
    view.resize(420, 760);
    view.show();
    settle();
    view.model().setViewMode(SpaceViewMode::world);
    settle();
    SpacesWorldMode* world = view.worldMap();
    ASSERT_TRUE(world && world->isVisible());
    auto* layers = world->findChild<ToolbarIconButton*>("spaces.map.layers");
    ASSERT_TRUE(layers);
    EXPECT_TRUE(layers->isVisible());
    // The layer control's glyph says whether one circle's layer is shown alone.
    EXPECT_EQ(layers->accessibleName(), QStringLiteral("Layers"));
    // All districts are shown at first, and the muted tint says so. The last entry of the menu
    // picks a single layer and turns the tint primary; the first entry brings everything back.
    EXPECT_EQ(layers->tint(), std::optional<DynamicColor>(Theme::textMuted()));
    const QList<QAction*> choices = layers->menu() ? layers->menu()->actions() : QList<QAction*>();
    ASSERT_GE(choices.size(), 2);
    choices.last()->trigger();
    settle();
    // The control is looked up by name after each change of layer, while `layers` from the start
    // is used again below, so the same button has to live on.
    EXPECT_EQ(world->findChild<ToolbarIconButton*>("spaces.map.layers")->tint(), std::optional<DynamicColor>(Theme::primary()));
    world->findChild<ToolbarIconButton*>("spaces.map.layers")->menu()->actions().first()->trigger();
    settle();
    EXPECT_EQ(layers->tint(), std::optional<DynamicColor>(Theme::textMuted()));
    EXPECT_FALSE(world->room());
    EXPECT_FALSE(world->findChild<QLabel*>("spaces.map.empty")->isVisible());

    // Entering an island tells the router which one at once; no settle() stands between the call
    // and the check.
    world->setInsideSpace(view.model().spaces().first());
    EXPECT_EQ(data->router().worldSpaceId(), std::optional<QString>("home"));
    ASSERT_TRUE(world->room());
    EXPECT_TRUE(world->room()->isVisible());
    EXPECT_EQ(world->room()->space().id, "home");
    EXPECT_FALSE(layers->isVisible());
    // The map stands on the room and takes no clicks meanwhile.
    EXPECT_TRUE(world->map()->targets().isEmpty());
    QTest::mouseClick(world->room()->findChild<QAbstractButton*>("worldRoom.back"), Qt::LeftButton);
    // Going back has to clear three things together: the island entered, the room widget and the
    // router's note of it.
    EXPECT_FALSE(world->insideSpace());
    EXPECT_FALSE(world->room());
    EXPECT_EQ(data->router().worldSpaceId(), std::nullopt);
    EXPECT_TRUE(layers->isVisible());

    world->setInsideSpace(view.model().spaces().first());
    // A reset raised on the router closes the room just as its own back button does.
    data->router().raiseWorldResetRevision();
    EXPECT_FALSE(world->insideSpace());
    // Raised again with no room open, nothing changes.
    data->router().raiseWorldResetRevision();
    EXPECT_FALSE(world->insideSpace());

    world->setInsideSpace(view.model().spaces().first());
    // Leaving the world mode with a room open must close the room too, or the router would still
    // name an island nobody sees.
    view.model().setViewMode(SpaceViewMode::list);
    EXPECT_FALSE(world->insideSpace());
    EXPECT_EQ(data->router().worldSpaceId(), std::nullopt);
}

// In the pixel world another screen's request opens the island's world, the
// router's reset sends it back to the islands list, a new island opens as
// its world, the house opens its inside, and each time the world comes on
// screen it is counted. A second click on a row pushes nothing more.
TEST_F(Spaces, ThePixelWorldFollowsTheRoutersRequestsAndReset)
{
    defaults->setValue("world.pixel.enabled", true);
    SpacesView view(*data);
    SpacesPixelHome* home = showPixelHome(view);
    ASSERT_TRUE(home && home->isVisible());
    EXPECT_FALSE(home->worldOpen());
    // The index is looked up anew at each use, because a created island changes the list. An
    // unknown id gives -1, which would then fail the comparison.
    const auto indexOf = [&view](const QString& id) {
        const QList<Space>& spaces = view.model().spaces();
        for (int i = 0; i < spaces.size(); ++i)
            if (spaces[i].id == id)
                return i;
        return -1;
    };

    data->router().showWorld("c1-a");
    settle();
    EXPECT_TRUE(home->worldOpen());
    // The pixel world names its island by its index in the model's list, so the id is turned into
    // an index before comparing.
    EXPECT_EQ(home->pixelIndex(), indexOf("c1-a"));
    EXPECT_EQ(eventOutcomes("world:open").size(), 1);
    data->router().raiseWorldResetRevision();
    EXPECT_FALSE(home->worldOpen());

    // Emits the signal that a chosen area gives, so no click on the painted world is needed. The
    // area "house" opens the inside of the house rather than a place sheet.
    Q_EMIT home->world()->world()->areaChosen(view.model().spaces().at(indexOf("home")), QStringLiteral("house"));
    settle();
    auto* inside = home->findChild<SheetHost*>("houseInside.sheet");
    ASSERT_TRUE(inside && inside->isPresented());
    EXPECT_EQ(inside->dialog()->findChild<HouseInsideView*>()->model().space().id, "home");
    // The house is closed again so that it does not cover the steps that follow.
    SheetHost::dismissSheet(inside->dialog()->findChild<HouseInsideView*>());
    settle();

    // A created island joins the list and opens as its world. Nothing may be pushed on the path,
    // as the check on spacesPath() makes sure.
    view.model().spaceCreated(space("fresh", "user", "u1"), std::nullopt);
    settle();
    EXPECT_TRUE(home->worldOpen());
    EXPECT_EQ(home->pixelIndex(), indexOf("fresh"));
    EXPECT_TRUE(data->router().spacesPath().isEmpty()) << "no items screen pushed";
    // The two openings are those of "c1-a" and "fresh"; the visit to the house in between counts
    // for nothing.
    EXPECT_EQ(eventOutcomes("world:open").size(), 2);
    // The tab left and come back to, the world still open: counted and its
    // guide read again.
    const int guideReads = service.count("GET /api/v1/guide");
    view.hide();
    view.show();
    settle();
    EXPECT_EQ(eventOutcomes("world:open").size(), 3);
    EXPECT_EQ(service.count("GET /api/v1/guide"), guideReads + 1);

    // Two calls in a row stand for a quick second click. The path must still hold a single route.
    view.model().openSpace("home");
    view.model().openSpace("home");
    EXPECT_EQ(data->router().spacesPath(), QList<Route>{Route::space("home")});
    defaults->remove("world.pixel.enabled");
}

// A place of an island in the pixel world opens the screen's own place
// sheet on the open tasks the world holds for that place, in the world's
// order (newest first); a done task stays out, and the sheet follows the
// store while it is up.
TEST_F(Spaces, APlaceOfThePixelWorldListsItsOpenTasksInTheScreensSheet)
{
    defaults->setValue("world.pixel.enabled", true);
    const auto task = [this](const char* id, const char* spaceId, const char* area,
                             ItemStatus status = ItemStatus::open) {
        storeTask(QString::fromLatin1(id), QString::fromLatin1(spaceId), QString::fromLatin1(area), status);
    };
    // Only i1 and i5 fit all the conditions: i2 is done, i3 lies in another area and i4 on another
    // island.
    task("i1", "home", "left");
    task("i2", "home", "left", ItemStatus::done);
    task("i3", "home", "right");
    task("i4", "c1-a", "left");
    task("i5", "home", "left");
    SpacesView view(*data);
    SpacesPixelHome* home = showPixelHome(view);
    ASSERT_TRUE(home && home->isVisible());
    Q_EMIT home->world()->world()->areaChosen(space("home", "user", "u1"), QStringLiteral("left"));
    settle();
    EXPECT_EQ(view.model().sheetIdentity(), "place-home-left");
    auto* host = view.findChild<SheetHost*>("spaces.sheet");
    ASSERT_TRUE(host && host->isPresented());
    auto* place = host->dialog()->findChild<PlaceSheet*>();
    ASSERT_TRUE(place);
    // Reads the sheet's items at each call, so the same helper serves before and after i6 is
    // stored.
    const auto ids = [place] {
        QStringList out;
        for (const Item& item : place->items())
            out.append(item.id);
        return out;
    };
    EXPECT_EQ(ids(), QStringList({"i5", "i1"}));
    // Stored while the sheet is up and without opening it again. The new task must appear, and in
    // first place.
    task("i6", "home", "left");
    settle();
    EXPECT_EQ(ids(), QStringList({"i6", "i5", "i1"}));
    defaults->remove("world.pixel.enabled");
}

// A task of the house opens its card once the house has closed, as a task
// of a place sheet does: the card is not left under the house.
TEST_F(Spaces, AHouseTaskOpensItsCardWithTheHouseClosed)
{
    defaults->setValue("world.pixel.enabled", true);
    // Given no area, the task belongs to the island but to none of its places, and it is offered
    // inside the house.
    storeTask(QStringLiteral("i1"), QStringLiteral("home"), std::nullopt);
    SpacesView view(*data);
    SpacesPixelHome* home = showPixelHome(view);
    ASSERT_TRUE(home && home->isVisible());
    Q_EMIT home->world()->world()->areaChosen(space("home", "user", "u1"), QStringLiteral("house"));
    settle();
    // Closing the house may delete the host. A QPointer turns null in that case, so the later
    // check holds whether the host is deleted or merely hidden.
    QPointer<SheetHost> inside = home->findChild<SheetHost*>("houseInside.sheet");
    ASSERT_TRUE(inside && inside->isPresented());
    auto* open = inside->dialog()->findChild<QAbstractButton*>("item.open.i1");
    ASSERT_TRUE(open);
    open->click();
    settle();
    EXPECT_FALSE(inside && inside->isPresented()) << "the house is gone";
    // Stops the test on an empty path, since last() must not be called on one.
    ASSERT_FALSE(data->router().currentPath().isEmpty());
    EXPECT_EQ(data->router().currentPath().last(), Route::item("i1"));
    defaults->remove("world.pixel.enabled");
}

// Switching the pixel world in the settings changes the world mode on the
// spot: its islands, then the map of districts again.
TEST_F(Spaces, TheWorldModeFollowsThePixelSwitchAtOnce)
{
    SpacesView view(*data);
    view.resize(900, 700);
    view.show();
    settle();
    view.model().setViewMode(SpaceViewMode::world);
    settle();
    ASSERT_TRUE(view.worldMap() && view.worldMap()->isVisible());
    // Screen readers reach the Layers control only while the map shows.
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(view.worldMap());
    QAccessibleInterface* layers =
        QAccessible::queryAccessibleInterface(view.worldMap()->findChild<QWidget*>("spaces.map.layers"));
    ASSERT_TRUE(panel && layers);
    // Looks from both sides: the panel must list the control as a child, and indexOfChild() must
    // give that same position.
    const auto reached = [&] {
        for (int i = 0; i < panel->childCount(); ++i)
            if (panel->child(i) == layers)
                return panel->indexOfChild(layers) == i;
        return false;
    };
    EXPECT_TRUE(reached());
    // Goes through the setting's own call instead of writing the stored value, and the view must
    // change without leaving the world mode.
    PixelWorldSetting::setEnabled(true);
    settle();
    ASSERT_TRUE(view.pixelHome());
    EXPECT_TRUE(view.pixelHome()->isVisible());
    EXPECT_FALSE(view.worldMap()->isVisible());
    // While the pixel world stands in its place, the hidden map offers screen readers no children,
    // and asking for the control gives -1.
    EXPECT_EQ(panel->childCount(), 0);
    EXPECT_FALSE(reached());
    EXPECT_EQ(panel->indexOfChild(layers), -1);
    PixelWorldSetting::setEnabled(false);
    settle();
    EXPECT_FALSE(view.pixelHome()->isVisible());
    EXPECT_TRUE(view.worldMap()->isVisible());
    EXPECT_TRUE(reached());
}

// The mode bar follows the pixel switch before the first load is in and
// after it failed, as it does over the islands.
TEST_F(Spaces, TheModeBarFollowsThePixelSwitchWhileLoadingAndAfterAFailure)
{
    // The bar has no name of its own here, so it is reached as the parent of the named mode
    // control.
    const auto bar = [](const SpacesView& view) { return view.findChild<QWidget*>("spaces.view")->parentWidget(); };
    for (const bool pixel : {true, false}) {
        defaults->setValue("world.pixel.enabled", pixel);
        // The gate is set before the view is built, which keeps its first load unanswered and the
        // view in its loading state.
        service.gate = SharedOutcome<bool>();
        SpacesView loading(*data);
        loading.resize(900, 700);
        loading.show();
        settle();
        ASSERT_TRUE(loading.model().isLoading());
        EXPECT_EQ(bar(loading)->isVisible(), !pixel) << "loading, pixel " << pixel;
        service.gate->resolve(true);
        // Resolving lets the held requests through; the reset keeps the next view's requests from
        // being held.
        service.gate.reset();
        settle();

        // No cached islands: a failed first load shows its error.
        data->store().saveSpaces({});
        failSpaces();
        SpacesView failed(*data);
        failed.resize(900, 700);
        failed.show();
        settle();
        ASSERT_TRUE(failed.model().error().has_value());
        EXPECT_EQ(bar(failed)->isVisible(), !pixel) << "failed, pixel " << pixel;
        // Puts the good answer back for the second round of the loop, which has to start like the
        // first.
        service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
    }
    defaults->remove("world.pixel.enabled");
}

TEST_F(Spaces, ListSectionsAndNavigation)
{
    answered = {space("mine", "user", "u1"), space("c1-a", "circle", "c1"), space("far", "circle", "zz")};
    service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
    SpacesModel model(*data);
    // The rows are built over a model that is still empty, so the list seen below shows that they
    // follow the load.
    SpacesListModel rows(model);
    runTask(model.load());
    QStringList shown;
    for (int row = 0; row < rows.rowCount(); ++row)
        shown.append(rows.index(row).data().toString());
    // The whole list is compared: a heading and six smart lists, then the personal island, the
    // circle and the shared group, each under its heading. "far" is shared because its circle "zz"
    // is unknown.
    EXPECT_EQ(shown, QStringList({"Lists", "Important", "Planned", "No due date", "Assigned to me", "All", "Completed",
                                  "Only me", "mine", "Circle c1", "c1-a", "Shared", "far"}));

    // A smart list's symbol is in the same ink as its text.
    const QModelIndex important = rows.index(rows.rowOf(SpacesListModel::RowKind::smartList, "important"));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 320, SpacesRowDelegate::minimumRowHeight);
    QImage painted(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Theme::background().current());
    SpacesRowDelegate delegate;
    {
        // The painter lives in a block of its own, so painting has ended before the pixels are
        // read.
        QPainter painter(&painted);
        delegate.paint(&painter, option, important);
    }
    // The symbol's edges are smoothed, so its strongest pixel is read
    // against the line from the background to each ink.
    const QColor ground = Theme::background().current();
    QColor strongest = ground;
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::hypot(a.redF() - b.redF(), a.greenF() - b.greenF(), a.blueF() - b.blueF());
    };
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < int(Theme::Space::l) + SpacesRowDelegate::pictureSize; ++x)
            if (const QColor pixel = painted.pixelColor(x, y); distance(pixel, ground) > distance(strongest, ground))
                strongest = pixel;
    // Measures how far the strongest pixel lies from the straight line between background and ink.
    // `along` is its share of the way: on black with white ink, a grey of 0.5 gives 1.5 / 3 = 0.5
    // and distance 0, while a red of 0.5 gives about 0.17 and distance about 0.41. The ink must
    // differ from the background, or the division is by zero.
    const auto offLine = [&](const QColor& ink) {
        const double length = distance(ink, ground);
        const double along = ((strongest.redF() - ground.redF()) * (ink.redF() - ground.redF())
                              + (strongest.greenF() - ground.greenF()) * (ink.greenF() - ground.greenF())
                              + (strongest.blueF() - ground.blueF()) * (ink.blueF() - ground.blueF()))
                             / (length * length);
        const QColor onLine = QColor::fromRgbF(ground.redF() + along * (ink.redF() - ground.redF()),
                                               ground.greenF() + along * (ink.greenF() - ground.greenF()),
                                               ground.blueF() + along * (ink.blueF() - ground.blueF()));
        return distance(strongest, onLine);
    };
    // Makes sure that something was painted there. A pixel close to the background lies close to
    // both lines and says little about the ink.
    EXPECT_GT(distance(strongest, ground), 0.2);
    EXPECT_LT(offLine(Theme::text().current()), offLine(Theme::primary().current()));

    // The row's id is the smart list's raw word, and the route carries it on unchanged.
    model.openSmartList(rows.id(rows.rowOf(SpacesListModel::RowKind::smartList, "assignedToMe")));
    EXPECT_EQ(data->router().spacesPath(), QList<Route>({Route::smart("assignedToMe")}));
    model.openCircle("c1");
    EXPECT_EQ(model.sheetIdentity(), "circle-c1");

    service.answer("GET /api/v1/spaces", 200, itemsOf(QList<Space>{}));
    // Both the service and the store have to be empty, since stored islands would be shown in
    // place of the placeholder row.
    data->store().saveSpaces({});
    SpacesModel empty(*data);
    SpacesListModel emptyRows(empty);
    runTask(empty.load());
    EXPECT_EQ(emptyRows.index(emptyRows.rowCount() - 1).data().toString(), "No islands yet");
}

// A favourite private island shows its star and lock in the accent colour,
// the star at the footnote's size, the lock at the row's body size; a
// circle's header reads as the other section headers, in the muted ink.
TEST_F(Spaces, IslandMarksTakeTheAccentAndCircleHeadersTheMutedInk)
{
    // The island is both favourite and private, so that both marks stand in one row and can be
    // told apart by their position.
    Space marked = space("mine", "user", "u1", true);
    marked.encMode = QStringLiteral("private");
    answered = {marked, space("c1-a", "circle", "c1")};
    service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
    SpacesModel model(*data);
    SpacesListModel rows(model);
    runTask(model.load());
    const QColor ground = Theme::background().current();
    SpacesRowDelegate delegate;
    // Paints one row onto a plain background at its least height, so every pixel that differs
    // comes from the delegate.
    const auto paint = [&](const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 480, SpacesRowDelegate::minimumRowHeight);
        QImage painted(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(ground);
        QPainter painter(&painted);
        delegate.paint(&painter, option, index);
        return painted;
    };
    // Each channel may differ by up to `by`, which takes in slightly smoothed pixels but not the
    // faint edges of a mark.
    const auto near = [](const QColor& a, const QColor& b, int by) {
        return std::abs(a.red() - b.red()) <= by && std::abs(a.green() - b.green()) <= by
            && std::abs(a.blue() - b.blue()) <= by;
    };

    const QImage island = paint(rows.index(rows.rowOf(SpacesListModel::RowKind::island, "mine")));
    // The columns where accent ink lies, from the trailing edge: lock, then star.
    QList<int> columns;
    // The scan runs from the middle of the row to the right, so the first run of columns found is
    // the star and the second the lock. The left half, where the picture and name lie, is left
    // out. A column counts once, however many accent pixels it has.
    for (int x = island.width() / 2; x < island.width(); ++x)
        for (int y = 0; y < island.height(); ++y)
            if (near(island.pixelColor(x, y), Theme::accent().current(), 10)) {
                columns.append(x);
                break;
            }
    ASSERT_FALSE(columns.isEmpty());
    // Turns the columns into the widths of separate marks. A step of more than 2 starts a new
    // mark, so one blank column inside a mark does not split it. Columns 400, 401, 402, 420 and
    // 421 give the widths 3 and 2.
    QList<int> widths{1};
    for (int i = 1; i < columns.size(); ++i) {
        if (columns[i] - columns[i - 1] > 2)
            widths.append(0);
        ++widths.last();
    }
    ASSERT_EQ(widths.size(), 2) << "a star and a lock";
    EXPECT_LE(widths[0], TypeScale::size(TypeScale::Style::footnote)) << "the star";
    EXPECT_GT(widths[1], 0) << "the lock";
    EXPECT_LE(widths[1], TypeScale::size(TypeScale::Style::body));
    // Looks over the whole row, not just the marks, so the warning colour may not appear in any
    // part of it.
    for (int x = 0; x < island.width(); ++x)
        for (int y = 0; y < island.height(); ++y)
            ASSERT_FALSE(near(island.pixelColor(x, y), Theme::warning().current(), 6)) << x << "," << y;

    const QImage header = paint(rows.index(rows.rowOf(SpacesListModel::RowKind::circleHeader, "c1")));
    QColor strongest = ground;
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::hypot(a.redF() - b.redF(), a.greenF() - b.greenF(), a.blueF() - b.blueF());
    };
    // The strongest pixel of the left half stands for the ink of the title, as smoothed edges are
    // paler than the ink itself.
    for (int y = 0; y < header.height(); ++y)
        for (int x = 0; x < header.width() / 2; ++x)
            if (const QColor pixel = header.pixelColor(x, y); distance(pixel, ground) > distance(strongest, ground))
                strongest = pixel;
    // Comparing the two distances avoids a fixed tolerance: the pixel has to be nearer to the
    // muted ink than to the normal text ink.
    EXPECT_LT(distance(strongest, Theme::textMuted().current()), distance(strongest, Theme::text().current()));
}

}  // namespace spaces_model_test
