/*
 * Checks how islands, circles and the signed-in user become the districts of the map, and how
 * changes made on the map reach the service. The first four tests call MapDistricts directly with
 * hand-built records and need no service. The others share a fixture in which a SpacesModel is
 * loaded from scripted answers and a SpacesMapModel works on top of it. There the tests make a
 * change and compare the shown state, the store and the requests sent with those answers. Holding
 * the service's gate keeps a request unanswered, which makes the state before the answer visible.
 */
#include "DozudOru/spaces/SpaceViewMode.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/districts/MapDistricts.h"
#include "DozudOru/spaces/districts/SpacesMapModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/figures/Avatar.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>

namespace spaces_map_model_test {

using namespace app_data_fixture;

// The id doubles as the name. No map spot is set, so a test that needs one adds it itself.
Space space(const QString& id, const QString& ownerKind, const QString& ownerId)
{
    Space made;
    made.id = id;
    made.owner = {ownerKind, ownerId};
    made.kind = QStringLiteral("home");
    made.name = id;
    made.encMode = QStringLiteral("shared");
    made.memberScope = QStringLiteral("all");
    return made;
}

// Name and alias stay separate optionals because the tests tell a missing name from a given one.
// The status defaults to active; the one member made as "invited" is there to be left out of its
// district.
FamilyCircleMember member(const QString& id, CircleRole role, std::optional<QString> name = {},
                          std::optional<QString> alias = {}, const QString& status = QStringLiteral("active"))
{
    FamilyCircleMember made;
    made.userId = id;
    made.role = role;
    made.name = std::move(name);
    made.alias = std::move(alias);
    made.status = status;
    return made;
}

FamilyCircle circle(const QString& id, QList<FamilyCircleMember> members = {})
{
    FamilyCircle made;
    made.id = id;
    made.kind = QStringLiteral("family");
    made.name = QStringLiteral("Circle ") + id;
    made.ownerId = QStringLiteral("u1");
    made.members = std::move(members);
    return made;
}

AuthUser user(const QString& id)
{
    AuthUser made(id, QStringLiteral("me@example.test"), QStringLiteral("Ann"), std::nullopt, std::nullopt,
                  QStringLiteral("user"), QStringLiteral("active"));
    return made;
}

QStringList keys(const QList<MapDistrict>& districts)
{
    QStringList out;
    for (const MapDistrict& district : districts)
        out.append(district.key);
    return out;
}

// Wraps the records as {"items":[...]}, the body the scripted list routes answer with. An empty
// list gives an empty array, not a missing key.
template <class T> QByteArray itemsOf(const QList<T>& records)
{
    QJsonArray items;
    for (const T& record : records)
        items.append(record.toJson());
    return QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson(QJsonDocument::Compact);
}

// toObject() turns a value that is no object into an empty one, so this suits the toJson() of a
// single record and not a list.
QByteArray json(const QJsonValue& value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

TEST(MapDistricts, DistrictsResidentsAndGrowth)
{
    // One island for each kind of owner: "own" goes to the personal district, "c1-a" to its
    // circle, and "x" to the shared one because "zz" is not among the circles below. Circles c2
    // and c3 have no island here and so get no district.
    const QList<Space> spaces{space("own", "user", "u1"), space("c1-a", "circle", "c1"), space("x", "circle", "zz")};
    const QList<FamilyCircle> circles{
        circle("c1", {member("u1", CircleRole::admin, "Ann", "Mum"), member("u2", CircleRole::member, std::nullopt, "Bro"),
                      member("u3", CircleRole::child), member("u4", CircleRole::member, "Gone", {}, "invited")}),
        circle("c2", {member("u1", CircleRole::owner)}),
        circle("c3"),
    };
    QList<MapDistrict> districts = MapDistricts::districts(spaces, circles, user("u1"));
    EXPECT_EQ(keys(districts), QStringList({"personal", "c1", "shared", "new-circle"}));
    EXPECT_EQ(districts[0].people.size(), 1);
    EXPECT_EQ(districts[0].people[0].id, "u1");
    EXPECT_EQ(districts[0].people[0].name, "Ann");
    EXPECT_EQ(districts[0].people[0].avatar, Avatar::standard());
    EXPECT_TRUE(districts[0].canGrow);
    // Of the four members of c1 the invited one is left out. For the rest the name wins over the
    // alias ("Ann", not "Mum"), the alias stands in for a missing name ("Bro"), and with neither
    // the name is empty.
    ASSERT_EQ(districts[1].people.size(), 3);
    EXPECT_EQ(districts[1].people[0].name, "Ann");
    EXPECT_EQ(districts[1].people[1].name, "Bro");
    EXPECT_EQ(districts[1].people[2].name, "");
    EXPECT_TRUE(districts[1].canGrow);
    // Islands of unknown circles share one district, which has no residents to show and cannot
    // grow.
    EXPECT_FALSE(districts[2].canGrow);
    EXPECT_TRUE(districts[2].people.isEmpty());
    EXPECT_TRUE(districts[3].isNew);

    // A circle with islands but without the user: no growing.
    districts = MapDistricts::districts({space("c3-a", "circle", "c3")}, circles, user("u1"));
    EXPECT_EQ(keys(districts), QStringList({"c3", "new-circle"}));
    EXPECT_FALSE(districts[0].canGrow);
    // No own islands, no user: only the placeholder stays.
    EXPECT_EQ(keys(MapDistricts::districts({}, circles, std::nullopt)), QStringList({"new-circle"}));
    // Without a user the island still makes a personal district. Its one resident then gets the
    // fallback name, and there is no land to take over.
    const MapDistrict lonely = MapDistricts::districts({space("own", "user", "u1")}, {}, std::nullopt)[0];
    EXPECT_EQ(lonely.people[0].name, "Only me");
    EXPECT_FALSE(lonely.land.has_value());
}

TEST(MapDistricts, LayersKeepThePlaceholder)
{
    const QList<MapDistrict> districts =
        MapDistricts::districts({space("own", "user", "u1"), space("c1-a", "circle", "c1"), space("x", "circle", "zz")},
                                {circle("c1")}, user("u1"));
    // Each case is a layer key and the districts left by it. "gone" matches no district, and even
    // then the placeholder for a new circle stays.
    const QList<QPair<QString, QStringList>> cases{
        {"all", {"personal", "c1", "shared", "new-circle"}},
        {"c1", {"c1", "new-circle"}},
        {"personal", {"personal", "new-circle"}},
        {"shared", {"shared", "new-circle"}},
        {"gone", {"new-circle"}},
    };
    for (const auto& [layer, expected] : cases)
        EXPECT_EQ(keys(MapDistricts::visible(districts, layer)), expected) << layer.toStdString();
    const auto layers = MapDistricts::layers(districts, QStringLiteral("All circles"));
    // Four layers come from four districts: "all" is put in front under the given title, and the
    // placeholder is no layer of its own.
    ASSERT_EQ(layers.size(), 4);
    EXPECT_EQ(layers[0], qMakePair(QStringLiteral("all"), QStringLiteral("All circles")));
    EXPECT_EQ(layers[3].first, "shared");
}

TEST(MapDistricts, NewIslandSheetsAndGuide)
{
    // The spot must come through unchanged into the sheet, as the check on own.spot() shows.
    const SpaceMapSpot spot{3, 5, std::nullopt};
    EXPECT_EQ(MapDistricts::newSpaceSheet("new-circle", spot).kind(), SpacesSheet::Kind::newCircle);
    const SpacesSheet own = MapDistricts::newSpaceSheet("personal", spot);
    EXPECT_TRUE(own.onlyMe());
    EXPECT_FALSE(own.circleId().has_value());
    EXPECT_EQ(own.spot(), spot);
    const SpacesSheet shared = MapDistricts::newSpaceSheet("shared", spot);
    EXPECT_FALSE(shared.onlyMe());
    EXPECT_FALSE(shared.circleId().has_value());
    // A key that is none of the special words is taken as a circle's id. No list of circles is
    // passed in, so "c7" is not looked up.
    EXPECT_EQ(MapDistricts::newSpaceSheet("c7", spot).circleId(), std::optional<QString>("c7"));

    EXPECT_TRUE(MapDistricts::showsGuide(std::nullopt));
    GuideState off;
    off.enabled = false;
    EXPECT_FALSE(MapDistricts::showsGuide(off));
    Dailies dailies;
    Daily circleQuest;
    circleQuest.scope = QStringLiteral("circle");
    circleQuest.progress = 1;
    circleQuest.goal = 1;
    dailies.items = {circleQuest};
    // A finished quest of a circle calls no attention on the user's mark.
    EXPECT_EQ(MapDistricts::guideAttention(std::nullopt, dailies), std::nullopt);
}

TEST(MapDistricts, CountsOpenItemsPerIsland)
{
    Item a, b, c;
    a.spaceId = b.spaceId = QStringLiteral("s1");
    c.spaceId = QStringLiteral("elsewhere");
    // Items are tallied by their spaceId alone, with no list of islands to compare against, so
    // "elsewhere" is counted too. An island without items has no entry, and value() then reads 0.
    const QHash<QString, int> counts = MapDistricts::counts({a, b, c});
    EXPECT_EQ(counts.value("s1"), 2);
    EXPECT_EQ(counts.value("elsewhere"), 1);
    EXPECT_FALSE(counts.contains("s2"));
}

// Gives each test a loaded SpacesModel with one personal island and one island of circle c1, and a
// map model over it. The user lives in the fixture: the map model reads and replaces it through
// the two callbacks, so a test can check or clear `me` directly.
class SpacesMap : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<SpacesModel> spaces;
    std::unique_ptr<SpacesMapModel> map;
    std::optional<AuthUser> me = user("u1");
    QList<Space> answered{space("home", "user", "u1"), space("c1-a", "circle", "c1")};

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        service.answer("GET /api/v1/spaces", 200, itemsOf(answered));
        service.answer("GET /api/v1/circles", 200, itemsOf(QList<FamilyCircle>{circle("c1", {member("u1", CircleRole::owner)})}));
        spaces = std::make_unique<SpacesModel>(*data);
        // The load runs to its end here, so tests may look up "home" and "c1-a" straight away.
        runTask(spaces->load());
        map = std::make_unique<SpacesMapModel>(
            *spaces, *data, SpacesMapModel::Users{[this] { return me; }, [this](const AuthUser& u) { me = u; }});
    }
    void TearDown() override
    {
        // Taken down in the reverse order of building, since the map model was built on the other
        // two and the spaces model on the data. All three go before the base fixture is torn down.
        map.reset();
        spaces.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    // The id must be one of the loaded islands; the result of the lookup is used unchecked.
    std::optional<SpaceMapSpot> spotOf(const QString& id) const { return spaces->space(id)->map; }
    // The bodies come in the order of sending, so an index tells the first request from a later
    // one. A request without a body counts as an empty object.
    QList<QJsonObject> bodies(const QString& methodAndPath) const
    {
        QList<QJsonObject> out;
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == methodAndPath)
                out.append(QJsonDocument::fromJson(request.body.value_or("{}")).object());
        }
        return out;
    }
};

TEST_F(SpacesMap, QuickMovesShowAtOnceAndOnlyTheLastAnswerApplies)
{
    int answers = 0;
    service.routes.insert("PATCH /api/v1/spaces/home", [&](const ZazorClient::Request& request) {
        Space saved = answered[0];
        // Every answer carries its own number as the island's name and echoes the spot it was
        // sent, so the name tells afterwards which answer was applied.
        saved.name = QStringLiteral("answer %1").arg(++answers);
        saved.map = SpaceMapSpot::fromJson(QJsonDocument::fromJson(*request.body).object().value("map"));
        return ZazorClient::Response{200, json(saved.toJson())};
    });
    // With the gate unresolved the first request stays unanswered while the two further moves are
    // made.
    service.gate = SharedOutcome<bool>();
    const Space old = *spaces->space("home");
    map->moveSpace(old, {1, 1, std::nullopt});
    map->moveSpace(*spaces->space("home"), {2, 2, std::nullopt});
    map->moveSpace(*spaces->space("home"), {3, 3, 1});
    settle();
    EXPECT_EQ(spotOf("home"), SpaceMapSpot({3, 3, 1}));
    EXPECT_EQ(data->store().spaces()[0].map, SpaceMapSpot({3, 3, 1}));
    // The third spot is shown and stored already, yet one request is out: later moves of the same
    // island wait for the one under way.
    EXPECT_EQ(service.count("PATCH /api/v1/spaces/home"), 1);
    EXPECT_TRUE(map->isMoving("home"));

    service.gate->resolve(true);
    settle();
    const QList<QJsonObject> sent = bodies("PATCH /api/v1/spaces/home");
    // Opening the gate lets the waiting moves go out one after another, in the order they were
    // made: columns 1, 2 and 3.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].value("map").toObject().value("column").toInt(), 1);
    EXPECT_EQ(sent[1].value("map").toObject().value("column").toInt(), 2);
    EXPECT_EQ(sent[2].value("map").toObject().value("column").toInt(), 3);
    EXPECT_EQ(spaces->space("home")->name, "answer 3");
    EXPECT_EQ(spotOf("home"), SpaceMapSpot({3, 3, 1}));
    EXPECT_FALSE(map->isMoving("home"));
}

TEST_F(SpacesMap, ARejectedMoveGoesBackToTheServiceOrTheOldSpot)
{
    service.answer("PATCH /api/v1/spaces/home", 409, R"({"error":{"code":"taken","message":"Spot taken"}})");
    // The service holds the island at 7,7, neither its old spot nor the wanted 1,2. Ending there
    // proves that the list was read again after the refusal.
    Space onServer = answered[0];
    onServer.map = SpaceMapSpot{7, 7, std::nullopt};
    service.answer("GET /api/v1/spaces", 200, itemsOf(QList<Space>{onServer, answered[1]}));
    int rollbacks = 0;
    QObject::connect(map.get(), &SpacesMapModel::moveRolledBack, [&] { ++rollbacks; });
    runTask(map->moveSpace(*spaces->space("home"), {1, 2, std::nullopt}));
    EXPECT_EQ(spotOf("home"), SpaceMapSpot({7, 7, std::nullopt}));
    EXPECT_EQ(rollbacks, 1);
    EXPECT_FALSE(map->isMoving("home"));

    // The list cannot be read either: the island stands where it stood.
    service.answer("GET /api/v1/spaces", 503, R"({"error":{"code":"down","message":"Down"}})");
    // The island now stands at 7,7. The move to 4,4 is refused and the list fails as well, so 7,7
    // must return in both the model and the store.
    const Space before = *spaces->space("home");
    runTask(map->moveSpace(before, {4, 4, std::nullopt}));
    EXPECT_EQ(spotOf("home"), before.map);
    EXPECT_EQ(data->store().spaces()[0].map, before.map);
    EXPECT_EQ(rollbacks, 2);
}

TEST_F(SpacesMap, LandChangesShowAtOnceAndFailuresPutThemBack)
{
    const MapBounds wider{0, 0, 9, 9};
    service.gate = SharedOutcome<bool>();
    service.answer("PATCH /api/v1/me/profile", 500, R"({"error":{"code":"x","message":"no"}})");
    // The land of the personal district belongs to the user and goes to the profile route, while a
    // circle's land goes to that circle's route. The held gate lets the new bounds be seen before
    // the failure arrives.
    map->saveLand("personal", wider);
    EXPECT_EQ(me->worldMap, wider);
    service.gate->resolve(true);
    settle();
    EXPECT_FALSE(me->worldMap.has_value());

    // Without a gate the following requests are answered at once, so runTask can run each to its
    // end.
    service.gate.reset();
    service.answer("PATCH /api/v1/circles/c1", 500, R"({"error":{"code":"x","message":"no"}})");
    runTask(map->saveLand("c1", wider));
    EXPECT_FALSE(spaces->circles()[0].map.has_value());
    EXPECT_TRUE(data->store().meta("cache.circles").has_value());

    FamilyCircle resized = spaces->circles()[0];
    resized.map = wider;
    service.answer("PATCH /api/v1/circles/c1", 200, json(resized.toJson()));
    runTask(map->saveLand("c1", wider));
    EXPECT_EQ(spaces->circles()[0].map, wider);

    // No user, or no such circle: nothing is sent.
    me.reset();
    // Counting all requests, not one route, also catches a change sent to the wrong place.
    const int before = int(service.requests.size());
    runTask(map->saveLand("personal", wider));
    runTask(map->saveLand("shared", wider));
    EXPECT_EQ(int(service.requests.size()), before);
}

TEST_F(SpacesMap, ResidentsOpenTheirSheetsAndCountsLoadInTheWorldMode)
{
    // The user's own figure opens the status and another resident opens the circle's sheet. In
    // "shared" there is no circle to open, so the sheet, cleared just before, stays empty.
    map->openResident("c1", {"u1", "Ann", Avatar::standard()});
    EXPECT_TRUE(map->showsStatus());
    map->openResident("c1", {"u2", "Bro", Avatar::standard()});
    EXPECT_EQ(spaces->sheetIdentity(), "circle-c1");
    spaces->setSheet(std::nullopt);
    map->openResident("shared", {"u9", "", Avatar::standard()});
    EXPECT_EQ(spaces->sheetIdentity(), "");

    Item one;
    one.id = QStringLiteral("i1");
    one.spaceId = QStringLiteral("home");
    one.createdBy = QStringLiteral("u1");
    one.createdAt = one.updatedAt = clock.now();
    service.answer("GET /api/v1/items", 200, itemsOf(QList<Item>{one}));
    runTask(map->loadCounts());
    // The map starts in list mode, where a call to load the counts sends nothing. The same call
    // asks the service once the world mode is on.
    EXPECT_EQ(service.count("GET /api/v1/items"), 0);
    spaces->setViewMode(SpaceViewMode::world);
    runTask(map->loadCounts());
    ASSERT_EQ(service.count("GET /api/v1/items"), 1);
    EXPECT_EQ(map->counts().value("home"), 1);
    const QUrlQuery query(service.requests.last().url);
    EXPECT_EQ(query.queryItemValue("status"), "open");
    EXPECT_EQ(query.queryItemValue("limit"), "100");

    service.answer("GET /api/v1/items", 500, R"({"error":{"code":"x","message":"no"}})");
    runTask(map->loadCounts());
    // A failed reading keeps the counts from the last good one instead of dropping them to zero.
    EXPECT_EQ(map->counts().value("home"), 1);
}

} // namespace spaces_map_model_test
