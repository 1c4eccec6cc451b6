/*
 * Tests the guide's model and its sheet against a loopback HTTP server that replies from a table
 * of scripted answers. The model starts from a state and quests handed to it, replaces them with
 * what loads and claims return, and passes the result to a callback that the fixture records.
 * Claims also raise the energy revision on the application data. The sheet tests build the widget
 * on top of such a model and look up its parts by object name, including the spring that folds the
 * done stories.
 */
#include "DozudOru/guest/GuideSheet.h"
#include "DozudOru/guest/GuideSheetModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/generated/Guide.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace guide_sheet_test {

using namespace app_data_fixture;

// A done quest stands at 3 of 3 and an open one at 1 of 3. Done and claimed are separate: a done
// quest that is not claimed still has its reward to collect.
Daily quest(const QString& id, bool done, bool claimed, const QString& scope = QStringLiteral("personal"))
{
    return Daily{id, scope, done ? 3 : 1, 3, 10, done, claimed, std::nullopt};
}

// The steps are the same for every status, one finished and one not, so even a story made done
// carries an open step; the status is what the tests vary.
GuideStory story(const QString& id, GuideStory::Status status, qint64 reward = 10)
{
    GuideStory made;
    made.id = id;
    made.title = "Story " + id;
    made.description = "About " + id;
    made.reward = reward;
    made.status = status;
    made.steps = {GuideStory::Step{"Add a task", 1, 1, true}, GuideStory::Step{"Close three", 3, 1, false}};
    return made;
}

// Takes the object form of a record; any other kind of JSON value would come out as an empty
// object.
QByteArray json(const QJsonValue& value)
{
    return QJsonDocument(value.toObject()).toJson();
}

// The guide and the quests over a loopback service with scripted answers.
class GuideSheetTest : public AppDataTest {
protected:
    LoopbackServer server;
    // The client in data keeps a pointer to this transport, so TearDown drops data while the
    // transport and the server are still there.
    QtHttpTransport manager;
    // Keyed by method and path, such as "GET /api/v1/guide". The query is not part of the key, so
    // a test need not know the locale or offset sent with it.
    QHash<QString, LoopbackServer::Response> answers;
    std::unique_ptr<AppData> data;
    std::optional<GuideState> handedState;
    std::optional<Dailies> handedDailies;

    void SetUp() override
    {
        AppDataTest::SetUp();
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            const QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path();
            if (answers.contains(key))
                return answers.value(key);
            // Whatever a test has not scripted is refused, which the tests also use on purpose to
            // make an action fail.
            return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"No"}})");
        });
        ZazorClient::Config config = testConfig();
        config.baseURL = server.baseUrl();
        data = std::make_unique<AppData>(QStringLiteral("acc1"), ZazorClient(config, &manager), std::nullopt, environment());
    }
    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }

    // Builds a model with its starting content; "on" replaces the account's application data, for
    // example with a guest's. The callback writes into the fixture, so a test can compare what the
    // presenter was handed with what the model holds.
    std::unique_ptr<GuideSheetModel> model(std::optional<GuideState> state = std::nullopt,
                                           std::optional<Dailies> dailies = std::nullopt, AppData* on = nullptr)
    {
        return std::make_unique<GuideSheetModel>(
            on ? *on : *data, state, dailies, [this](const std::optional<GuideState>& s, const std::optional<Dailies>& d) {
                handedState = s;
                handedDailies = d;
            });
    }

    // Matches the path alone, so the method and the query are left for the caller to check.
    QList<LoopbackServer::Request> requests(const QString& path) const
    {
        QList<LoopbackServer::Request> found;
        for (const LoopbackServer::Request& request : server.requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }
};

TEST_F(GuideSheetTest, PersonalQuestsAreOrderedByWhatIsLeftToDo)
{
    // Done but unclaimed comes first (c), then the open ones in their given order (a, d), then the
    // claimed one (b). The circle's quest would rank with c if its scope did not exclude it.
    const Dailies dailies{"2026-03-10",
                          {quest("a", false, false), quest("b", true, true), quest("c", true, false),
                           quest("d", false, false), quest("circle", true, false, "circle")}};
    QStringList order;
    for (const Daily& daily : GuideSheetModel::personalDailies(dailies))
        order.append(daily.id);
    EXPECT_EQ(order, (QStringList{"c", "a", "d", "b"})) << "the circle's quest is not listed";
}

TEST_F(GuideSheetTest, TheGreetingSaysAllDoneOnlyWhenEveryStoryAndQuestIsFinished)
{
    EXPECT_EQ(model()->greeting(), L10n::Guide::greeting()) << "no stories";
    const GuideState allDone{true, {story("s1", GuideStory::Status::done)}};
    EXPECT_EQ(model(allDone)->greeting(), L10n::Guide::greetingDone());
    // The quest is done but its reward is not claimed, so something is left to do and the plain
    // greeting stays. The same quest in a circle's scope, on the next line, does not count.
    EXPECT_EQ(model(allDone, Dailies{"d", {quest("q", true, false)}})->greeting(), L10n::Guide::greeting());
    EXPECT_EQ(model(allDone, Dailies{"d", {quest("q", true, false, "circle")}})->greeting(), L10n::Guide::greetingDone());
}

TEST_F(GuideSheetTest, AFailedGuideKeepsItsStoriesWhileTheQuestsAreReplaced)
{
    const GuideState before{true, {story("old", GuideStory::Status::active)}};
    const Dailies fresh{"2026-03-10", {quest("close_three", true, false)}};
    // Only the guide request fails. The two answers are handled separately, so the failure is
    // reported while the fresh quests are still taken over.
    answers.insert("GET /api/v1/guide", LoopbackServer::Response::json(503, R"({"error":{"code":"down","message":"Down"}})"));
    answers.insert("GET /api/v1/dailies", LoopbackServer::Response::json(200, json(fresh.toJson())));
    const auto sheet = model(before);
    runTask(sheet->load());
    EXPECT_TRUE(sheet->loadFailed());
    EXPECT_FALSE(sheet->loading());
    // The stories from before the load remain, so a failed refresh does not empty the sheet.
    EXPECT_EQ(sheet->state(), before);
    EXPECT_EQ(sheet->dailies(), fresh);
    EXPECT_EQ(handedDailies, fresh) << "the presenter holds what was loaded";
    const QList<LoopbackServer::Request> guide = requests("/api/v1/guide");
    ASSERT_EQ(guide.size(), 1);
    EXPECT_EQ(guide.first().url().query(), "locale=en");
    EXPECT_TRUE(requests("/api/v1/dailies").first().url().query().contains("offsetMinutes="));
}

TEST_F(GuideSheetTest, ClaimsShowTheRewardAndRaiseTheEnergySignal)
{
    const GuideState ready{true, {story("s1", GuideStory::Status::ready, 25)}};
    const GuideState claimed{true, {story("s1", GuideStory::Status::done, 25)}};
    const Dailies open{"2026-03-10", {quest("close_three", true, false)}};
    const Dailies taken{"2026-03-10", {quest("close_three", true, true)}};
    answers.insert("POST /api/v1/guide/stories/s1/claim", LoopbackServer::Response::json(200, json(claimed.toJson())));
    answers.insert("POST /api/v1/dailies/close_three/claim", LoopbackServer::Response::json(200, json(taken.toJson())));
    const auto sheet = model(ready, open);
    // The revision is compared with this starting value, so the test does not depend on what it
    // was at first.
    const qint64 energy = data->revision(AppData::Revision::energy);

    runTask(sheet->claimStory(ready.stories.first()));
    EXPECT_EQ(sheet->notice(), "+25 energy — thank you!");
    // The state comes from the server's answer and is not worked out locally: the story is done
    // because the reply says so.
    EXPECT_EQ(sheet->state(), claimed);
    EXPECT_EQ(data->revision(AppData::Revision::energy), energy + 1);
    EXPECT_FALSE(sheet->claimedNow()) << "only a quest claim shows the next unlock";
    EXPECT_FALSE(sheet->busy().has_value());

    runTask(sheet->claimDaily(open.items.first()));
    EXPECT_EQ(sheet->dailies(), taken);
    EXPECT_TRUE(sheet->claimedNow());
    EXPECT_EQ(data->revision(AppData::Revision::energy), energy + 2);
    const QJsonObject body = QJsonDocument::fromJson(requests("/api/v1/dailies/close_three/claim").first().body).object();
    EXPECT_TRUE(body.contains("day"));
    EXPECT_TRUE(body.contains("offsetMinutes"));
    // The quest is personal, so the request names no circle.
    EXPECT_FALSE(body.contains("circleId"));

    // A refused action keeps what was shown and says so.
    runTask(sheet->take(story("s2", GuideStory::Status::available)));
    // Story s2 has no scripted answer, so the server replies 404. The failure replaces the notice,
    // while the claimed state and the energy revision stay as they were.
    EXPECT_EQ(sheet->notice(), L10n::Guide::failed());
    EXPECT_EQ(sheet->state(), claimed);
    EXPECT_EQ(data->revision(AppData::Revision::energy), energy + 2);
}

// The actions do not wait for each other: the row of the last one started
// shows the spinner, and the first to finish clears it.
TEST_F(GuideSheetTest, TheFirstActionToFinishEndsTheSpinner)
{
    const GuideState ready{true, {story("s1", GuideStory::Status::ready, 25)}};
    const GuideState claimed{true, {story("s1", GuideStory::Status::done, 25)}};
    LoopbackServer::Response late = LoopbackServer::Response::json(200, {});
    // The claim succeeds, but its body is sent only after 300 ms, which leaves time for the other
    // action to be refused first.
    late.chunks = {{json(claimed.toJson()), std::chrono::milliseconds(300)}};
    answers.insert("POST /api/v1/guide/stories/s1/claim", late);
    const auto sheet = model(ready);

    // Refused at once (no scripted answer), while the claim takes its time.
    QCoro::Task<> taking = sheet->take(story("s2", GuideStory::Status::available));
    // QCoro tasks start running when called, so both actions are under way before anything waits.
    // The claim started last, which is why its row is the busy one.
    QCoro::Task<> claiming = sheet->claimStory(ready.stories.first());
    EXPECT_EQ(sheet->busy(), QStringLiteral("s1"));
    ASSERT_TRUE(waitFor([&] { return sheet->notice() == L10n::Guide::failed(); }));
    EXPECT_FALSE(sheet->busy().has_value()) << "the refusal ended first and cleared the claim's spinner";
    ASSERT_TRUE(waitFor([&] { return sheet->state() == claimed; }));
    EXPECT_FALSE(sheet->busy().has_value());
    // The claim carries on after its spinner is cleared, and its success replaces the refusal's
    // notice.
    EXPECT_EQ(sheet->notice(), "+25 energy — thank you!");
}

TEST_F(GuideSheetTest, TheSheetShowsItsCardsAndAGuestOnlyThePromptToSignIn)
{
    const GuideState state{true, {story("s1", GuideStory::Status::available), story("s2", GuideStory::Status::done)}};
    const Dailies dailies{"2026-03-10", {quest("close_three", false, false), quest("b", true, true)}};
    // release() gives up the test's hold on the model, so from here on the sheet is its holder.
    GuideSheet sheet(model(state, dailies).release(), {});
    EXPECT_NE(sheet.findChild<QPushButton*>("guide.story.s1.take"), nullptr);
    EXPECT_EQ(sheet.findChild<QWidget*>("guide.story.s2"), nullptr) << "done stories are folded";
    // An unfinished quest still has its claim button, but disabled.
    EXPECT_FALSE(sheet.findChild<QPushButton*>("guide.daily.close_three.claim")->isEnabled());
    EXPECT_EQ(sheet.findChild<QLabel*>("guide.dailies.count")->text(), "1/2");
    // Both clicks come before the events are processed, so the sheet has to end in the state after
    // the second click, not the first.
    sheet.findChild<QPushButton*>("guide.doneToggle")->click();
    sheet.findChild<QPushButton*>("guide.doneToggle")->click();
    settle();
    EXPECT_EQ(sheet.findChild<QWidget*>("guide.story.s2"), nullptr) << "a double click folds them again";
    sheet.findChild<QPushButton*>("guide.doneToggle")->click();
    settle();
    EXPECT_NE(sheet.findChild<QWidget*>("guide.story.s2"), nullptr);

    const auto guestData = guest();
    // The guest's model gets the same stories and quests as the account's, so the prompt to sign
    // in is chosen by the application data and not for lack of content.
    GuideSheet guestSheet(model(state, dailies, guestData.get()).release(), {});
    guestSheet.show();
    settle();
    EXPECT_NE(guestSheet.findChild<QWidget*>("guide.guest"), nullptr);
    EXPECT_EQ(guestSheet.findChild<QWidget*>("guide.greeting"), nullptr);
    // The guest's requests would go through the fixture's service and not the loopback server, so
    // they are counted there.
    EXPECT_EQ(service.count("GET /api/v1/guide") + service.count("GET /api/v1/dailies"), 0) << "a guest's sheet asks nothing";
}

// Shown, the done stories unfold on a spring under their toggle and fold
// away on it before they go.
TEST_F(GuideSheetTest, TheDoneStoriesUnfoldAndFoldOnASpring)
{
    // The test stops the spring partway, which needs animations to be on.
    Animations::setEnabled(true);
    const GuideState state{true, {story("s1", GuideStory::Status::available), story("s2", GuideStory::Status::done)}};
    const Dailies dailies{"2026-03-10", {quest("a", false, false)}};
    // Showing the sheet starts a load, so the server returns the same content the model began with
    // and the cards do not change under the test.
    answers.insert("GET /api/v1/guide", LoopbackServer::Response::json(200, json(state.toJson())));
    answers.insert("GET /api/v1/dailies", LoopbackServer::Response::json(200, json(dailies.toJson())));
    GuideSheet sheet(model(state, dailies).release(), {});
    sheet.resize(480, 900);
    sheet.show();
    // Waiting for the load first keeps its rebuild of the sheet from mixing with the folding that
    // is checked below.
    ASSERT_TRUE(waitFor([&] { return !sheet.model().loading(); }));
    settle();
    auto* spring = sheet.findChild<SpringValue*>();
    ASSERT_NE(spring, nullptr);
    // The toggle is a row across the sheet: its text at the leading edge,
    // the chevron at the trailing one.
    auto* toggle = sheet.findChild<QPushButton*>("guide.doneToggle");
    auto* title = toggle->findChild<QLabel*>("guide.doneToggle.title");
    auto* chevron = toggle->findChild<QLabel*>("guide.doneToggle.chevron");
    ASSERT_TRUE(title && chevron);
    EXPECT_EQ(title->text(), L10n::Guide::Status::done() + QStringLiteral(" · 1"));
    EXPECT_EQ(toggle->width(), toggle->parentWidget()->width());
    EXPECT_EQ(title->geometry().left(), 0);
    // QRect::right() is left + width - 1, so width() - 1 is the toggle's last pixel column.
    EXPECT_EQ(chevron->geometry().right(), toggle->width() - 1);
    EXPECT_FALSE(chevron->pixmap().isNull());
    // Looked up afresh on each call, because the widget is created on unfolding and gone after
    // folding; a kept pointer would dangle.
    const auto cards = [&] { return sheet.findChild<QWidget*>("guide.doneStories"); };
    // Pauses the spring's animation and sets it to a share of its duration, so the height is
    // checked at a fixed point and not at whatever the real time allows. A share of 1 reaches the
    // end, where the animation stops.
    const auto holdAt = [&](double share) {
        QVariantAnimation& clock = spring->animation();
        clock.pause();
        clock.setCurrentTime(int(clock.duration() * share));
        QCoreApplication::processEvents();
    };
    for (const bool unfold : {true, false}) {
        SCOPED_TRACE(unfold ? "unfold" : "fold");
        sheet.findChild<QPushButton*>("guide.doneToggle")->click();
        // The spring need not be running as soon as click() returns, and holding it before it
        // starts would have no run to pause.
        ASSERT_TRUE(waitFor([&] { return spring->running(); }));
        holdAt(0.1);
        // A tenth of the way in, the cards exist in both directions: when folding they must stay
        // until the spring has closed. Their maximum height then lies strictly between nothing and
        // their full size.
        ASSERT_NE(cards(), nullptr);
        EXPECT_GT(cards()->maximumHeight(), 0);
        EXPECT_LT(cards()->maximumHeight(), cards()->sizeHint().height());
        holdAt(1);
        settle();
        EXPECT_EQ(cards() != nullptr, unfold);
        if (unfold) {
            // Once unfolded, the height limit is lifted altogether, so the cards can still grow if
            // their content does.
            EXPECT_EQ(cards()->maximumHeight(), QWIDGETSIZE_MAX);
        }
    }
    Animations::setEnabled(false);
}

}  // namespace guide_sheet_test
