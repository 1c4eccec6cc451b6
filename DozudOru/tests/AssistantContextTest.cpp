/*
 * Follows the cached context for the local assistant from the service to the reader.
 * refreshLocalAssistantContext() fetches spaces, circles, persons, goals and habits, stores the
 * spaces and writes one JSON text under the meta key "localAssistantContext".
 * localAssistantContext() then reads that text, narrows it to the spaces stored at that moment and
 * adds the tasks from the store. The tests compare the text with hand-written JSON, make single
 * steps of the refresh fail to see what stays, and check when the shown window refreshes by
 * itself.
 */
#include "DozudOru/tests/MainTabFixture.h"

#include "ZazorKit/assistant/LocalAssistantContext.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"
#include "platform/async/SharedOutcome.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

namespace assistant_context_test {

using main_tab_fixture::MainTabTest;

// The multi-argument arg() fills all places in one pass and may use one value twice: id "s1" also
// gives the name "Island s1", which the expected places repeat.
QByteArray space(const char* id, const char* ownerKind, const char* ownerId, const char* encMode = "standard")
{
    return QStringLiteral(R"({"id":"%1","owner":{"kind":"%2","id":"%3"},"kind":"home","name":"Island %1",)"
                          R"("modules":[],"encMode":"%4","keyEpoch":0,"memberScope":"inherit"})")
        .arg(QLatin1String(id), QLatin1String(ownerKind), QLatin1String(ownerId), QLatin1String(encMode))
        .toUtf8();
}

// The extra text follows a comma in the template, so it must hold at least one member and bring no
// comma of its own. Title and status come in this way, which lets g4 go without a title.
QByteArray goal(const char* id, const char* spaceId, const char* viewer, const char* extra)
{
    return QStringLiteral(R"({"id":"%1","spaceId":"%2","ownerId":"acc1","hideTitle":false,)"
                          R"("createdAt":"2025-02-01T00:00:00.000Z","viewer":"%3","steps":[],%4})")
        .arg(QLatin1String(id), QLatin1String(spaceId), QLatin1String(viewer), QLatin1String(extra))
        .toUtf8();
}

// Here, unlike in goal(), the extra text closes the object directly, so it may be empty and must
// begin with its own comma when it is not.
QByteArray habit(const char* id, const char* spaceId, const char* extra = "")
{
    return QStringLiteral(R"({"id":"%1","spaceId":"%2","title":"Habit %1","kind":"reduce","icon":"book",)"
                          R"("target":3,"plan":[],"privacy":{"mode":"me","people":[],"show":{"name":true,)"
                          R"("streak":true,"week":true,"slips":false}},"triggers":[],)"
                          R"("createdAt":"2025-02-01T00:00:00.000Z"%3})")
        .arg(QLatin1String(id), QLatin1String(spaceId), QLatin1String(extra))
        .toUtf8();
}

class AssistantContextTest : public MainTabTest {
protected:
    // A circle's island, the user's own, a private one; a circle with two
    // active members, one invited and a person of its own beside one with
    // an account; goals and habits of each kind that is left out or kept.
    void answerEverything()
    {
        service.answer("GET /api/v1/spaces", 200,
                       "{\"items\":[" + space("s1", "circle", "c1") + "," + space("s2", "user", "acc1") + ","
                           + space("s3", "user", "acc1", "private") + "]}");
        // The alias "Mum" takes the place of the name "Saule" for u2. The invited u3 is left out,
        // and so is u4, which is active but has neither name nor alias.
        service.answer("GET /api/v1/circles", 200,
                       R"({"items":[{"id":"c1","kind":"family","name":"Home","ownerId":"acc1","fundBalance":0,
            "seatsLimit":6,"members":[{"userId":"acc1","role":"owner","status":"active","name":"Aruzhan"},
            {"userId":"u2","role":"admin","status":"active","alias":"Mum","name":"Saule"},
            {"userId":"u3","role":"member","status":"invited","name":"Dana"},
            {"userId":"u4","role":"member","status":"active"}]}]})");
        // p2 is linked to u2, who is already listed as a member, so just p1 joins the people as a
        // person.
        service.answer("GET /api/v1/circles/c1/persons", 200,
                       R"({"items":[{"id":"p1","circleId":"c1","kind":"child","name":"Ali"},
            {"id":"p2","circleId":"c1","kind":"adult","name":"Saule","linkedUserId":"u2"}]})");
        // Goals are asked for in two requests, told apart by the query. Of the open ones g1 alone
        // is kept: the viewer merely helps with g2, g3 lies in the private s3 and g4 has no title.
        // The archived g5 comes from the other request and counts as editable for a plain member.
        service.routes.insert("GET /api/v1/goals", [](const ZazorClient::Request& request) {
            const bool archived = request.url.query().contains(QLatin1String("archived=true"));
            const QByteArray goals = archived
                ? goal("g5", "s1", "member", R"("title":"Old","status":"archived")")
                : goal("g1", "s1", "owner", R"("title":"Run","status":"open","dueAt":"2025-03-01T09:00:00.250Z")")
                    + "," + goal("g2", "s1", "helper", R"("title":"Help","status":"open")") + ","
                    + goal("g3", "s3", "owner", R"("title":"Secret","status":"open")") + ","
                    + goal("g4", "s2", "owner", R"("status":"open")");
            return ZazorClient::Response{200, "{\"items\":[" + goals + "]}"};
        });
        // h1 is the one to survive: h2 is archived and h3 belongs to the private space.
        service.answer("GET /api/v1/habits", 200,
                       "{\"habits\":[" + habit("h1", "s2") + "," + habit("h2", "s2", R"(,"archivedAt":"2025-02-02T00:00:00.000Z")")
                           + "," + habit("h3", "s3") + R"(],"marks":[],"supported":[],"sprouts":[]})");
    }

    // No value means the key was never written, while text that does not parse gives an empty
    // object; the guest test relies on that difference.
    std::optional<QJsonObject> stored() const
    {
        const std::optional<QString> text = data->store().meta(QStringLiteral("localAssistantContext"));
        if (!text)
            return std::nullopt;
        return QJsonDocument::fromJson(text->toUtf8()).object();
    }
};

TEST_F(AssistantContextTest, GathersThePlacesPeopleGoalsAndHabitsOfTheSpacesThatAreNotPrivate)
{
    accountWindow();
    answerEverything();
    runTask(data->refreshLocalAssistantContext());

    const std::optional<QJsonObject> context = stored();
    ASSERT_TRUE(context.has_value());
    // s3 is missing because it is private. The user's own island has no circle to take a name
    // from, so its single person is called "Me".
    const QJsonArray expectedPlaces = QJsonDocument::fromJson(R"([
        {"id":"s1","name":"Island s1","people":[
            {"kind":"user","id":"acc1","name":"Aruzhan","me":true},
            {"kind":"user","id":"u2","name":"Mum","me":false},
            {"kind":"person","id":"p1","name":"Ali"}]},
        {"id":"s2","name":"Island s2","people":[{"kind":"user","id":"acc1","name":"Me","me":true}]}])").array();
    EXPECT_EQ(context->value("places").toArray(), expectedPlaces);
    // The due time loses its fraction: 09:00:00.250Z is stored as 09:00:00Z. The goals come first,
    // the open one before the archived one, then the habit with its kind and target.
    const QJsonArray expectedModules = QJsonDocument::fromJson(R"([
        {"id":"g1","module":"goal","spaceId":"s1","title":"Run","editable":true,"status":"open",
         "dueAt":"2025-03-01T09:00:00Z"},
        {"id":"g5","module":"goal","spaceId":"s1","title":"Old","editable":true,"status":"archived"},
        {"id":"h1","module":"habit","spaceId":"s2","title":"Habit h1","editable":true,"kind":"reduce","target":3}])")
                                           .array();
    EXPECT_EQ(context->value("modules").toArray(), expectedModules);
    // Tasks are not part of the cached text; the read takes them from the store each time, so they
    // cannot go stale here.
    EXPECT_FALSE(context->contains("tasks"));
    // The fetched spaces replace the stored ones.
    EXPECT_EQ(data->store().spaces().size(), 3);
}

// The guest workspace has no goals or habits and refuses to list them: a
// guest's refresh writes nothing, and the read falls back to the stored
// islands without people or modules.
TEST_F(AssistantContextTest, AGuestsRefreshWritesNothingAndTheReadUsesTheStoredIslands)
{
    guestWindow();
    // A guest's refresh has to end normally as well as write nothing, since the test runs it to
    // its end.
    runTask(data->refreshLocalAssistantContext());
    EXPECT_FALSE(stored().has_value());
    const LocalAssistant::Context context = data->localAssistantContext();
    ASSERT_EQ(context.places.size(), 1);
    EXPECT_EQ(context.places.first().id, data->store().spaces().first().id);
    EXPECT_TRUE(context.places.first().people.isEmpty());
    EXPECT_FALSE(context.modules.has_value());
}

TEST_F(AssistantContextTest, AFailedFetchKeepsTheStoredContext)
{
    accountWindow();
    answerEverything();
    runTask(data->refreshLocalAssistantContext());
    const std::optional<QJsonObject> before = stored();
    ASSERT_TRUE(before.has_value());

    // The spaces answer has shrunk to one and the habits fail, so the refresh breaks off after
    // some of its fetches have succeeded.
    service.answer("GET /api/v1/spaces", 200, "{\"items\":[" + space("s2", "user", "acc1") + "]}");
    service.answer("GET /api/v1/habits", 503, "{}");
    runTask(data->refreshLocalAssistantContext());
    EXPECT_EQ(stored(), before);
    // The new spaces were saved before the habits failed and stay saved: just the context is all
    // or nothing.
    EXPECT_EQ(data->store().spaces().size(), 1);
}

// A failed save of the fetched spaces ends the refresh only once the
// circles asked for beside them have answered, and keeps the cached context.
TEST_F(AssistantContextTest, AFailedSaveOfTheSpacesWaitsForTheCirclesItAskedFor)
{
    accountWindow();
    answerEverything();
    runTask(data->refreshLocalAssistantContext());
    const std::optional<QJsonObject> before = stored();
    ASSERT_TRUE(before.has_value());

    // Holds the circles back so that the failing save and the open request overlap for as long as
    // the test wants.
    SharedOutcome<bool> circles;
    service.held.insert(QStringLiteral("GET /api/v1/circles"), circles);
    const int circlesAsked = service.count(QStringLiteral("GET /api/v1/circles"));
    // Set after the first refresh, which needs its writes, so the second one fails at saving the
    // spaces.
    data->store().database().setWriteGuard([] { throw std::runtime_error("disk full"); });
    bool ended = false;
    // The app and the flag are passed as parameters because a coroutine keeps those in its frame,
    // whereas captures would die with the temporary lambda. Nothing awaits the task here, so the
    // test can look at the flag while the refresh hangs.
    QCoro::Task<> refresh = [](AppData& app, bool& done) -> QCoro::Task<> {
        co_await app.refreshLocalAssistantContext();
        done = true;
    }(*data, ended);
    // The first refresh has already asked for the circles once, so the wait looks for a change
    // from that count, not for a first request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(QStringLiteral("GET /api/v1/circles")) != circlesAsked; },
                                eventWaitMs));
    // Gives a refresh that does not wait for the circles the chance to end and be caught by the
    // next check.
    settle();
    EXPECT_FALSE(ended) << "the circles are still out";

    circles.resolve(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, eventWaitMs));
    data->store().database().setWriteGuard({});
    EXPECT_EQ(stored(), before);
    // Persons are asked for after the circles, so an unchanged count shows that the second refresh
    // stopped there.
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/circles/c1/persons")), 1) << "only the first refresh went on";
}

TEST_F(AssistantContextTest, TheReadNarrowsTheGatheredContextToTheSpacesStoredNow)
{
    accountWindow();
    answerEverything();
    runTask(data->refreshLocalAssistantContext());
    Item item;
    item.id = QStringLiteral("i1");
    // The task is put into the private space on purpose: places and modules of s3 are hidden,
    // tasks are not.
    item.spaceId = QStringLiteral("s3");
    item.title = QStringLiteral("Private task");
    item.createdBy = QStringLiteral("acc1");
    item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    data->store().upsertItem(item);

    const auto placeIds = [](const LocalAssistant::Context& context) {
        QStringList ids;
        for (const LocalAssistant::Context::Place& place : context.places)
            ids.append(place.id);
        return ids;
    };
    const auto moduleIds = [](const LocalAssistant::Context& context) {
        QStringList ids;
        // Missing modules and an empty list look alike through value_or(), so the fallback below
        // checks the optional itself as well.
        for (const LocalModules::Entity& entity : context.modules.value_or(QList<LocalModules::Entity>()))
            ids.append(entity.id);
        return ids;
    };
    LocalAssistant::Context context = data->localAssistantContext();
    EXPECT_EQ(placeIds(context), (QStringList{"s1", "s2"}));
    EXPECT_EQ(context.places.first().people.size(), 3);
    EXPECT_EQ(moduleIds(context), (QStringList{"g1", "g5", "h1"}));
    // Every item, also one in a private space.
    EXPECT_EQ(context.tasks, QList<Item>{item});

    // A space made private since is left out before the next refresh.
    QList<Space> spaces = data->store().spaces();
    // Changes the stored space alone: the cached text still holds s2 and its habit h1, and the
    // read has to drop both.
    for (Space& space : spaces) {
        if (space.id == QLatin1String("s2"))
            space.encMode = QStringLiteral("private");
    }
    data->store().saveSpaces(spaces);
    context = data->localAssistantContext();
    EXPECT_EQ(placeIds(context), QStringList{"s1"});
    EXPECT_EQ(moduleIds(context), (QStringList{"g1", "g5"}));

    // Without a readable context the stored spaces stand in, without people or modules.
    for (const std::optional<QString>& cached : {std::optional<QString>(), std::optional<QString>("{\"places\":5")}) {
        // Tries a missing entry and one that is cut off in the middle. By now s2 and s3 are both
        // private, so s1 is the one place left.
        data->store().setMeta(QStringLiteral("localAssistantContext"), cached);
        context = data->localAssistantContext();
        EXPECT_EQ(placeIds(context), QStringList{"s1"});
        EXPECT_TRUE(context.places.first().people.isEmpty());
        EXPECT_FALSE(context.modules);
        // The task is still there because it never depended on the cached text.
        EXPECT_EQ(context.tasks->size(), 1);
    }
}

TEST_F(AssistantContextTest, TheShownWindowRefreshesItAndAgainWhenCirclesChange)
{
    accountWindow();
    answerEverything();
    model->appear();
    settle();
    // With one circle each refresh asks for its persons once, so this count serves as the number
    // of refreshes.
    EXPECT_EQ(service.count("GET /api/v1/circles/c1/persons"), 1);
    EXPECT_TRUE(stored().has_value());

    // Raising the revision is enough; no answer has changed, and the context is gathered again all
    // the same.
    data->raise(AppData::Revision::circles);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/circles/c1/persons"), 2);
    model->disappear();
}

}  // namespace assistant_context_test
