#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/ScreenReaderReach.h"

#include "DozudOru/onboarding/OnboardingModel.h"
#include "DozudOru/onboarding/OnboardingView.h"
#include "DozudOru/tests/world/ReadyDeviceModel.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/WorldScenePreview.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace onboarding_island_step_test {

using app_data_fixture::AppDataAccountTest;

const QByteArray noSteps = R"({"completed":["circle"],"pending":[]})";

class OnboardingIslandStep : public AppDataAccountTest {
protected:
    std::unique_ptr<OnboardingView> view;
    int finished = 0;

    void SetUp() override
    {
        AppDataAccountTest::SetUp();
        defaults->setValue(QStringLiteral("world.pixel.enabled"), true);
        service.answer(QStringLiteral("GET /api/v1/product/media"), 200, R"({"items":[]})");
        service.answer(QStringLiteral("GET /api/v1/spaces"), 200, R"({"items":[]})");
    }
    void TearDown() override
    {
        view.reset();
        AppDataAccountTest::TearDown();
    }

    OnboardingModel& open()
    {
        OnboardingModel::Inputs inputs;
        inputs.steps = {QStringLiteral("circle")};
        inputs.onFinish = [this] { ++finished; };
        inputs.region = [] { return QString(); };
        view = std::make_unique<OnboardingView>(std::move(inputs), *data, nullptr, *defaults);
        view->resize(620, 700);
        view->show();
        settle();
        return view->model();
    }
    // The personal space, its island carrying a seed and decor of its own.
    void storePersonal()
    {
        Space personal;
        personal.id = QStringLiteral("p1");
        personal.kind = QStringLiteral("personal");
        personal.name = QStringLiteral("Mine");
        personal.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
        IslandLook look;
        look.theme = QStringLiteral("city");
        look.seed = 42;
        look.decor = QList<IslandDecorItem>{};
        personal.island = look;
        data->store().saveSpaces({personal});
        service.answer(QStringLiteral("PATCH /api/v1/spaces/p1"), 200,
                       QJsonDocument(personal.toJson().toObject()).toJson(QJsonDocument::Compact));
    }
    bool previewShown() const
    {
        auto* preview = view->findChild<WorldScenePreview*>(QStringLiteral("onboarding.island.scene"));
        return preview && preview->isVisibleTo(view.get());
    }
    QJsonObject lastBody(const QString& methodAndPath) const
    {
        for (auto it = service.requests.crbegin(); it != service.requests.crend(); ++it)
            if (app_data_fixture::ScriptedService::key(*it) == methodAndPath)
                return QJsonDocument::fromJson(it->body.value_or(QByteArray())).object();
        return {};
    }
};

// The country suggests the first island until a card is picked; from then
// on the pick stands.
TEST_F(OnboardingIslandStep, TheCountrySuggestsTheIslandUntilACardIsPicked)
{
    OnboardingModel& model = open();
    for (const auto& [country, starter] : QList<std::pair<QString, QString>>{
             {"KZ", "aul"}, {"RU", "dacha"}, {"DE", "house"}, {"", "house"}}) {
        model.setCountry(country);
        EXPECT_EQ(model.starter().id, starter) << country.toStdString();
    }
    model.pickStarter(QStringLiteral("flat"));
    model.setCountry(QStringLiteral("KZ"));
    EXPECT_EQ(model.starter().id, u"flat");
}

// "Mine" and "Later" write the chosen look (without the old seed and decor)
// to the personal island and end the step with it; a failed end keeps the
// step with its line, and building again sends the look again. "Family"
// opens the new-space sheet and sends nothing.
TEST_F(OnboardingIslandStep, BuildingWritesTheLookThenEndsTheStep)
{
    storePersonal();
    OnboardingModel& model = open();
    ASSERT_TRUE(waitFor([&] { return model.personalSpace().has_value(); }));

    model.setOwner(QStringLiteral("family"));
    const qsizetype before = service.requests.size();
    runTask(model.buildIsland());
    EXPECT_TRUE(model.showsNewCircle());
    EXPECT_EQ(service.requests.size(), before) << "the family island is made in the new-space sheet";
    model.setShowsNewCircle(false);

    model.setOwner(QStringLiteral("later"));
    model.pickStarter(QStringLiteral("dacha"));
    service.answer(QStringLiteral("POST /api/v1/me/onboarding/circle/skip"), 500,
                   R"({"error":{"code":"down","message":"Down"}})");
    runTask(model.buildIsland());
    EXPECT_TRUE(model.islandFailed());
    EXPECT_EQ(finished, 0);
    const QJsonObject island = lastBody(QStringLiteral("PATCH /api/v1/spaces/p1")).value("island").toObject();
    EXPECT_EQ(island.value("house").toString(), u"dacha");
    EXPECT_FALSE(island.contains("seed"));
    EXPECT_FALSE(island.contains("decor"));

    service.answer(QStringLiteral("POST /api/v1/me/onboarding/circle/skip"), 200, noSteps);
    model.setOwner(QStringLiteral("me"));
    runTask(model.buildIsland());
    EXPECT_EQ(service.count(QStringLiteral("PATCH /api/v1/spaces/p1")), 2);
    EXPECT_EQ(lastBody(QStringLiteral("POST /api/v1/me/onboarding/circle/skip")).value("firstSpaceId").toString(), u"p1");
    EXPECT_FALSE(model.islandFailed());
    EXPECT_TRUE(waitFor([&] { return finished == 1; }));
}

// The personal island is looked for each time the island step comes on
// screen, never by a build: without one known, a build says so and sends
// nothing; the next showing of the step finds the island that came since,
// and then a build uses it.
TEST_F(OnboardingIslandStep, TheStepLooksForThePersonalIslandEachTimeItIsShown)
{
    OnboardingModel& model = open();
    ASSERT_FALSE(model.personalSpace());
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/spaces")), 1);
    storePersonal();
    const qsizetype before = service.requests.size();
    model.setOwner(QStringLiteral("me"));
    runTask(model.buildIsland());
    EXPECT_TRUE(model.islandFailed());
    EXPECT_FALSE(model.personalSpace());
    EXPECT_EQ(service.requests.size(), before) << "a build sends nothing without a known island";
    EXPECT_FALSE(previewShown());

    view->hide();
    settle();
    view->show();
    ASSERT_TRUE(waitFor([&] { return model.personalSpace().has_value(); }));
    EXPECT_TRUE(waitFor([&] { return previewShown(); }));

    service.answer(QStringLiteral("POST /api/v1/me/onboarding/circle/skip"), 200, noSteps);
    model.setOwner(QStringLiteral("later"));
    runTask(model.buildIsland());
    EXPECT_FALSE(model.islandFailed());
    EXPECT_EQ(service.count(QStringLiteral("PATCH /api/v1/spaces/p1")), 1);
    EXPECT_TRUE(waitFor([&] { return finished == 1; }));
}

// Another step on screen looks for nothing; moving on to the island step
// looks.
TEST_F(OnboardingIslandStep, MovingOnToTheIslandStepLooksForThePersonalIsland)
{
    storePersonal();
    OnboardingModel::Inputs inputs;
    inputs.steps = {QStringLiteral("name"), QStringLiteral("circle")};
    inputs.onFinish = [this] { ++finished; };
    inputs.region = [] { return QString(); };
    view = std::make_unique<OnboardingView>(std::move(inputs), *data, nullptr, *defaults);
    view->show();
    settle();
    OnboardingModel& model = view->model();
    EXPECT_FALSE(model.personalSpace());
    model.advance();
    ASSERT_TRUE(waitFor([&] { return model.personalSpace().has_value(); }));
    EXPECT_EQ(model.personalSpace()->id, u"p1");
}

// The personal island in the chosen look shows the application's state:
// a ready model's lantern.
TEST_F(OnboardingIslandStep, ThePreviewShowsTheApplicationsState)
{
    storePersonal();
    readyDeviceModel(*data);
    OnboardingModel& model = open();
    ASSERT_TRUE(waitFor([&] { return model.personalSpace().has_value(); }));
    auto* preview = view->findChild<WorldScenePreview*>(QStringLiteral("onboarding.island.scene"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->space().has_value());
    EXPECT_TRUE(preview->scene()->engineState(QDateTime::currentDateTime()).lantern);
}

// The preview is a picture of the card picked below it: a screen reader
// passes it by and meets the cards.
TEST_F(OnboardingIslandStep, ScreenReadersPassThePreviewBy)
{
    storePersonal();
    open();
    ASSERT_TRUE(waitFor([&] { return previewShown(); }));
    auto* preview = view->findChild<WorldScenePreview*>(QStringLiteral("onboarding.island.scene"));
    const QList<QObject*> reached = reachedByScreenReaders(view.get());
    EXPECT_FALSE(reached.contains(preview));
    EXPECT_FALSE(reached.contains(preview->scene())) << "the island inside is not reached either";
    EXPECT_TRUE(reached.contains(view->findChild<QWidget*>(QStringLiteral("onboarding.island.starter.aul"))));
}

}  // namespace onboarding_island_step_test
