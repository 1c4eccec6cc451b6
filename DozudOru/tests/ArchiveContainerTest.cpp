/*
 * Exercises the archiving of an island or a whole circle, from the probe for open tasks to the
 * local clean-up after the service agrees. Most tests drive ArchiveContainerModel directly: load()
 * lists the spaces and probes the islands to be archived, setDestination() picks where open tasks
 * go, and archive() sends the request. The others build the sheet around that model to check its
 * hero, picker, buttons and closing. The fixture answers the HTTP calls from tables that a test
 * may change between two steps, and counts the runs of the callback for a finished archive.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/sheets/ArchiveContainerModel.h"
#include "DozudOru/sheets/ArchiveContainerSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "store/sqlite/SqliteDatabase.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

namespace archive_container_test {

using namespace app_data_fixture;

// The owner decides whether a space belongs to an archived circle, and encMode "private" keeps it
// from being offered as a destination; the other fields are the same for all.
Space space(const QString& id, const QString& ownerKind, const QString& ownerId,
            const QString& encMode = QStringLiteral("shared"))
{
    Space made;
    made.id = id;
    made.owner = {ownerKind, ownerId};
    made.kind = QStringLiteral("home");
    made.name = id;
    made.encMode = encMode;
    made.memberScope = QStringLiteral("all");
    return made;
}

FamilyCircle circle(const QString& id)
{
    FamilyCircle made;
    made.id = id;
    made.kind = QStringLiteral("family");
    made.name = id;
    made.ownerId = QStringLiteral("me");
    return made;
}

// Wraps the values as {"items":[...]}, the shape the spaces and items endpoints answer with here.
QByteArray listOf(const QList<QJsonValue>& values)
{
    QJsonArray items;
    for (const QJsonValue& value : values)
        items.append(value);
    return QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson(QJsonDocument::Compact);
}

// Keeps the order of the list, so comparisons against it check order as well as membership.
QStringList ids(const QList<Space>& spaces)
{
    QStringList out;
    for (const Space& entry : spaces)
        out.append(entry.id);
    return out;
}

class ArchiveContainer : public AppDataTest {
protected:
    // The body of the last request to `path`.
    QJsonObject lastBody(const QString& path) const
    {
        // Walks from the newest request back, so a repeated call is judged by its latest body. A
        // missing request is recorded with ADD_FAILURE, since the ASSERT macros cannot be used in
        // a function that returns a value.
        for (auto it = service.requests.crbegin(); it != service.requests.crend(); ++it) {
            if (it->url.path() == path)
                return QJsonDocument::fromJson(it->body.value_or(QByteArray())).object();
        }
        ADD_FAILURE() << "no request to " << path.toStdString();
        return {};
    }

    std::unique_ptr<AppData> data;
    // Space ids whose probe finds an open task; a probe of "broken" fails.
    QSet<QString> withOpen;
    // Counts the runs of the callback handed to the model or sheet; it must stay 0 whenever the
    // archive fails.
    int archived = 0;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account(QStringLiteral("me"));
        // Circle c1 owns two islands, so archiving it must probe both and exclude both as
        // destinations. Of the remaining three, "secret" is private, which leaves "home" and
        // "c2-a".
        const QList<Space> all{space("home", "user", "me"), space("c1-a", "circle", "c1"), space("c1-b", "circle", "c1"),
                               space("c2-a", "circle", "c2"), space("secret", "circle", "c2", "private")};
        QList<QJsonValue> values;
        for (const Space& entry : all)
            values.append(entry.toJson());
        service.answer("GET /api/v1/spaces", 200, listOf(values));
        // The store starts with the same five spaces as the service, so a test can tell afterwards
        // which ones the archive removed locally.
        data->store().saveSpaces(all);
        // The handler looks at withOpen when a request arrives, not when it is registered, so a
        // test may fill or clear the set after building its model.
        service.routes.insert("GET /api/v1/items", [this](const ZazorClient::Request& request) {
            const QString spaceId = QUrlQuery(request.url).queryItemValue("spaceId");
            // Checked before withOpen, so this island fails even when it is listed there as having
            // an open task.
            if (spaceId == "broken")
                return ZazorClient::Response{503, R"({"error":{"code":"down","message":"Down"}})"};
            QList<QJsonValue> items;
            if (withOpen.contains(spaceId))
                items.append(QJsonObject{{"id", "i1"}, {"spaceId", spaceId}, {"type", "task"}, {"title", "t"},
                                         {"status", "open"}, {"createdBy", "me"}, {"createdAt", "2026-01-01T00:00:00Z"},
                                         {"updatedAt", "2026-01-01T00:00:00Z"}, {"version", 1}});
            return ZazorClient::Response{200, listOf(items)};
        });
    }
    void TearDown() override
    {
        // Released by hand so that it is gone before the base fixture tears down; left to the
        // destructor it would live past that step.
        data.reset();
        AppDataTest::TearDown();
    }
    std::unique_ptr<ArchiveContainerModel> model(ArchiveContainerModel::Target target)
    {
        return std::make_unique<ArchiveContainerModel>(*data, std::move(target), [this] { ++archived; });
    }
};

TEST_F(ArchiveContainer, OpenTasksNeedADestinationOutsideTheArchivedIslands)
{
    // The open task sits on one of the circle's two islands, so a load that probed just the other
    // would miss it.
    withOpen = {"c1-b"};
    auto sheet = model(circle("c1"));
    runTask(sheet->load());
    EXPECT_TRUE(sheet->loaded());
    EXPECT_TRUE(sheet->hasOpen());
    EXPECT_EQ(service.count("GET /api/v1/items"), 2) << "every island is probed";
    EXPECT_EQ(ids(sheet->destinations()), (QStringList{"home", "c2-a"}));
    // Open tasks without a destination block the archive; choosing one is all it takes to lift
    // that.
    EXPECT_FALSE(sheet->canArchive());
    sheet->setDestination("c2-a");
    EXPECT_TRUE(sheet->canArchive());

    service.answer("POST /api/v1/circles/c1/archive", 200, QJsonDocument(circle("c1").toJson().toObject()).toJson());
    // Kept so that the check below measures the step made by the archive, whatever the revision
    // was before.
    const qint64 circles = data->revision(AppData::Revision::circles);
    // Points the world at an island that is about to go. The archive must then clear this id and
    // raise the reset revision.
    data->router().setWorldSpaceId(QStringLiteral("c1-a"));
    runTask(sheet->archive());
    EXPECT_EQ(lastBody("/api/v1/circles/c1/archive").value("moveToSpaceId"), "c2-a");
    // Both c1 islands leave the stored list in one archive, while the private one stays: it was no
    // destination, but it is not archived either.
    EXPECT_EQ(ids(data->store().spaces()), (QStringList{"home", "c2-a", "secret"}));
    EXPECT_EQ(data->revision(AppData::Revision::circles), circles + 1);
    EXPECT_EQ(data->router().worldResetRevision(), 1);
    EXPECT_FALSE(data->router().worldSpaceId().has_value());
    EXPECT_EQ(engine->syncs, 1);
    EXPECT_EQ(archived, 1);
    EXPECT_TRUE(sheet->finished());
}

// The pixel world shows the island floating off above an island's archive;
// a circle's archive, and the plain look, start with the history texts.
TEST_F(ArchiveContainer, ThePixelWorldHeadsAnIslandsArchiveWithTheIsland)
{
    const struct {
        bool pixel;
        bool island;
        bool hero;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    // The hero needs both the pixel setting and an island as target: the last case has the setting
    // on and still gets none, because its target is a circle.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel << " island " << c.island);
        // Set before the sheet is built, since the hero is looked up right after construction
        // without any events being run.
        defaults->setValue(QStringLiteral("world.pixel.enabled"), c.pixel);
        ArchiveContainerModel::Target target = c.island ? ArchiveContainerModel::Target(space("c1-a", "circle", "c1"))
                                                        : ArchiveContainerModel::Target(circle("c1"));
        ArchiveContainerSheet sheet(*data, target, [] {});
        auto* hero = sheet.findChild<SheetHero*>(QStringLiteral("spaces.archive.hero"));
        ASSERT_EQ(hero != nullptr, c.hero);
        if (hero) {
            EXPECT_EQ(hero->titleLabel()->text(), QStringLiteral("Put “c1-a” away?"));
            // Asserted before the next line dereferences it, so a hero without an island ends the
            // test instead of crashing it.
            ASSERT_TRUE(hero->island());
            EXPECT_EQ(hero->island()->id, QStringLiteral("c1-a"));
        }
    }
}

TEST_F(ArchiveContainer, AnIslandTheServiceNoLongerListsIsArchivedWithoutAMove)
{
    // "gone" is not among the five spaces the service lists, so there is nothing to probe and
    // nothing to move.
    auto sheet = model(space("gone", "user", "me"));
    runTask(sheet->load());
    EXPECT_EQ(service.count("GET /api/v1/items"), 0);
    EXPECT_FALSE(sheet->hasOpen());
    EXPECT_TRUE(sheet->canArchive());
    service.answer("POST /api/v1/spaces/gone/archive", 200, QJsonDocument(space("gone", "user", "me").toJson().toObject()).toJson());
    runTask(sheet->archive());
    EXPECT_EQ(service.count("POST /api/v1/spaces/gone/archive"), 1);
    // The key is left out altogether instead of being sent empty.
    EXPECT_FALSE(lastBody("/api/v1/spaces/gone/archive").contains("moveToSpaceId"));
    EXPECT_EQ(archived, 1);
}

TEST_F(ArchiveContainer, AFailedProbeKeepsWhatWasFoundAndOffersRetry)
{
    auto sheet = model(space("broken", "circle", "c1"));
    // The probe of this island answers 503 before the set is consulted, so the task is never
    // reported.
    withOpen = {"broken"};
    service.answer("GET /api/v1/spaces", 200,
                   listOf({space("broken", "circle", "c1").toJson(), space("home", "user", "me").toJson()}));
    runTask(sheet->load());
    EXPECT_FALSE(sheet->loaded());
    EXPECT_EQ(sheet->failure(), "Can't reach the server");
    // The list of spaces arrived before the probe failed, so the destinations are known even
    // though loaded() stays false.
    EXPECT_EQ(ids(sheet->destinations()), QStringList{"home"});
    EXPECT_FALSE(sheet->canArchive());
}

// "Try again" after a probe failed keeps what the first load found: the open
// tasks still need a destination though the retry finds none, and the
// chosen island stays chosen though the service lists it no more, the
// picker reading "Choose an island" for it.
TEST_F(ArchiveContainer, ARetryAfterAFailedProbeKeepsTheOpenTasksAndTheChosenIsland)
{
    // For c1 the load probes two islands: c1-a reports an open task and "broken" answers 503. The
    // result is a failure with hasOpen() already true.
    const QList<QJsonValue> first{space("c1-a", "circle", "c1").toJson(), space("broken", "circle", "c1").toJson(),
                                  space("home", "user", "me").toJson(), space("c2-a", "circle", "c2").toJson()};
    service.answer("GET /api/v1/spaces", 200, listOf(first));
    withOpen = {"c1-a"};
    ArchiveContainerSheet sheet(*data, circle("c1"), [] {});
    ArchiveContainerModel& model = sheet.model();
    // The sheet is never presented here, so the test runs the load of its model itself.
    runTask(model.load());
    ASSERT_EQ(model.failure(), "Can't reach the server");
    ASSERT_TRUE(model.hasOpen());
    model.setDestination("c2-a");

    // The second round contradicts the first on purpose: no open tasks, no "broken" and no c2-a in
    // the list.
    withOpen.clear();
    service.answer("GET /api/v1/spaces", 200,
                   listOf({space("c1-a", "circle", "c1").toJson(), space("home", "user", "me").toJson()}));
    runTask(model.load());
    EXPECT_TRUE(model.loaded());
    EXPECT_FALSE(model.failure().has_value());
    // Taken over from the first load, as the retry alone would have found nothing open.
    EXPECT_TRUE(model.hasOpen());
    EXPECT_EQ(model.destination(), "c2-a");
    // The choice c2-a is kept without being offered, so destination() may name an island that
    // destinations() lacks.
    EXPECT_EQ(ids(model.destinations()), QStringList{"home"});
    auto* picker = sheet.findChild<QComboBox*>(QStringLiteral("spaces.archive.destination"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentText(), "Choose an island");
    // The button's text follows the kept open tasks: it still speaks of a move.
    EXPECT_EQ(sheet.findChild<QAbstractButton*>(QStringLiteral("spaces.archive.confirm"))->text(), "Move and archive");
}

TEST_F(ArchiveContainer, ARefusalShowsTheServiceMessageAndKeepsWhatWasLoaded)
{
    withOpen = {"c1-a"};
    auto sheet = model(space("c1-a", "circle", "c1"));
    runTask(sheet->load());
    sheet->setDestination("c2-a");
    service.answer("POST /api/v1/spaces/c1-a/archive", 422,
                   R"({"error":{"code":"move_rejected","message":"Destination refuses"}})");
    // Taken after the load, so a later difference could only come from the archive reading again.
    const int probes = service.count("GET /api/v1/items");
    runTask(sheet->archive());
    // The service's own message comes first, then a fixed notice on a line of its own, because
    // some tasks may have moved before the refusal.
    EXPECT_EQ(sheet->failure(),
              "Destination refuses\nTasks already moved remain on the chosen island. Other tasks are not deleted; "
              "review them before retrying.");
    EXPECT_EQ(service.count("GET /api/v1/items"), probes) << "nothing is read again";
    EXPECT_TRUE(sheet->hasOpen());
    EXPECT_EQ(sheet->destination(), "c2-a");
    EXPECT_TRUE(sheet->loaded());
    // The destination and the loaded state survive, so the same archive can be sent again without
    // another load.
    EXPECT_TRUE(sheet->canArchive());
    EXPECT_FALSE(sheet->busy());
    EXPECT_FALSE(sheet->finished());
    EXPECT_EQ(archived, 0);
    EXPECT_EQ(ids(data->store().spaces()).size(), 5) << "nothing stored";
    EXPECT_EQ(engine->syncs, 0);
}

// The service archived the circle but the stored list cannot be written:
// the sheet stays open with the connection failure and runs nothing after.
TEST_F(ArchiveContainer, AFailedLocalWriteKeepsTheSheetOpen)
{
    auto sheet = model(circle("c1"));
    runTask(sheet->load());
    // No island of c1 has an open task here, so the archive is allowed without a destination.
    ASSERT_TRUE(sheet->canArchive());
    service.answer("POST /api/v1/circles/c1/archive", 200, QJsonDocument(circle("c1").toJson().toObject()).toJson());
    const qint64 circles = data->revision(AppData::Revision::circles);
    data->router().setWorldSpaceId(QStringLiteral("c1-a"));
    // Installed after the load and the change of world space, so the first write it can stop is
    // one made by the archive. It is lifted right after the run so that later writes work again.
    data->store().database().setWriteGuard([] { throw std::runtime_error("disk full"); });
    runTask(sheet->archive());
    data->store().database().setWriteGuard({});
    // The request did go out and was granted, so the failure comes from the write alone, although
    // the text is the one for a lost connection.
    EXPECT_EQ(service.count("POST /api/v1/circles/c1/archive"), 1);
    EXPECT_EQ(sheet->failure(), "Can't reach the server");
    EXPECT_FALSE(sheet->busy());
    EXPECT_FALSE(sheet->finished());
    EXPECT_TRUE(sheet->canArchive());
    EXPECT_EQ(archived, 0);
    // The revision, the world's space, the callback and the sync all come after the local write,
    // so none of them may happen once it throws.
    EXPECT_EQ(data->revision(AppData::Revision::circles), circles);
    EXPECT_EQ(data->router().worldSpaceId(), QString("c1-a"));
    EXPECT_EQ(engine->syncs, 0);
}

// While the archive runs, Cancel is off and Escape and the window's close
// button leave the sheet up; once archived, the opener hears of it and the
// sheet closes.
TEST_F(ArchiveContainer, TheSheetStaysUpWhileTheArchiveRuns)
{
    const QString archive = QStringLiteral("POST /api/v1/spaces/home/archive");
    service.answer(archive, 200, QJsonDocument(space("home", "user", "me").toJson().toObject()).toJson());
    // Holds back the answer to the archive request until resolve() is called, which gives the test
    // time to act while the sheet is busy.
    SharedOutcome<bool> answer;
    service.held.insert(archive, answer);
    QWidget window;
    window.resize(700, 600);
    window.show();
    SheetHost host(&window);
    host.present(QStringLiteral("archive"), [this]() -> QWidget* {
        return new ArchiveContainerSheet(*data, space("home", "user", "me"), [this] { ++archived; });
    });
    // A QPointer turns null if the dialog is deleted, which a plain pointer would not show.
    QPointer<QDialog> dialog = host.dialog();
    ASSERT_NE(dialog, nullptr);
    auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("spaces.archive.confirm"));
    // A borderless button in the danger colour, with no picture of its own.
    EXPECT_EQ(ZazorButtonRoles::of(confirm), ZazorButtonRole::plainDestructive);
    EXPECT_TRUE(confirm->icon().isNull());
    // No load is started by the test here: the presented sheet runs its own, and the button comes
    // on when that has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirm->isEnabled(); }, eventWaitMs));
    confirm->click();
    // Without this wait the checks below could run before the request is out, when the sheet is
    // not yet busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(archive) == 1; }, eventWaitMs));

    EXPECT_FALSE(dialog->findChild<QAbstractButton*>(QStringLiteral("spaces.archive.cancel"))->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // close() returns false when the dialog ignores the close event, which is the refusal expected
    // here.
    EXPECT_FALSE(dialog->close());
    // Lets a close that was merely queued take effect before the host is asked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.isPresented());
    EXPECT_EQ(archived, 0);

    answer.resolve(true);
    // The sheet closes some events after the answer, so this polls instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.isPresented(); }, eventWaitMs));
    EXPECT_EQ(archived, 1);
}

} // namespace archive_container_test
