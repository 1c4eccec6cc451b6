/*
 * Drives the onboarding flow's view against a scripted service and checks which step it shows,
 * what it records and when it ends. `open()` builds the view from steps made by `step()`, clicks
 * on its buttons send decisions to the route set in `SetUp()`, and the answer decides whether the
 * flow moves on. The fixture gathers the results: `decisions` from the requests, `finished` from
 * the end callback and `views()` from the reported events. `recordStatus` has to be set before the
 * click whose answer it shapes.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/AssistantView.h"
#include "DozudOru/onboarding/OnboardingFlowView.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/sync/SyncStatusPill.h"
#include "ZazorKit/session/Session.h"
#include "api/client/JsonReader.h"
#include "testing/InMemorySecretStore.h"
#include "design-system/ui/NavigationStack.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace onboarding_flow_test {

using app_data_fixture::AppDataAccountTest;

// The phase is the same "start" that `open()` gives the view. A step is pending unless told
// otherwise, which means still to be shown.
OnboardingFlowStep step(const QString& id, const QString& kind, const QString& state = QStringLiteral("pending"))
{
    OnboardingFlowStep made;
    made.id = id;
    made.kind = kind;
    made.phase = QStringLiteral("start");
    made.state = state;
    return made;
}

class OnboardingFlowTest : public AppDataAccountTest {
protected:
    std::unique_ptr<OnboardingFlowView> view;
    // A count and not a flag, so that an end reported twice would be noticed.
    int finished = 0;
    int recordStatus = 200;
    QStringList decisions;

    void SetUp() override
    {
        // The base goes first: the route is added to the service it prepares.
        AppDataAccountTest::SetUp();
        service.routes.insert(QStringLiteral("POST /api/v1/me/onboarding/flow"), [this](const ZazorClient::Request& request) {
            // Noted before the status is looked at, so a decision the service refuses is in the
            // list as well. A request without a body adds an empty string.
            decisions.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("decision").toString());
            return recordStatus == 200 ? ZazorClient::Response{200, R"({"ok":true})"}
                                       : ZazorClient::Response{recordStatus, R"({"error":{"code":"down","message":"down"}})"};
        });
    }
    void TearDown() override
    {
        // The view holds references to the base's data and settings, so it has to go before the
        // base takes them down.
        view.reset();
        AppDataAccountTest::TearDown();
    }
    void open(QList<OnboardingFlowStep> screens, Session* session = nullptr)
    {
        OnboardingFlowState flow;
        flow.revision = QStringLiteral("r1");
        flow.compatible = true;
        flow.screens = std::move(screens);
        view = std::make_unique<OnboardingFlowView>(QStringLiteral("start"), flow, [this] { ++finished; }, *data,
                                                    session, *defaults);
        view->resize(620, 560);
        view->show();
        // Lets the event loop run, so on return the view is laid out, and a flow with nothing to
        // show has already ended.
        settle();
    }
    // Null when the view has no such button, so it also serves to check that one is there.
    QPushButton* button(const QString& name) const { return view->findChild<QPushButton*>(name); }
    int views() const
    {
        int n = 0;
        for (const auto& [name, properties] : events)
            n += name == QLatin1String("onboarding:flow_step") && properties.value("outcome") == QLatin1String("view");
        return n;
    }
};

// A step is left only when the service has taken the decision; after a 503 the user stays on it
// and can press the button again.
TEST_F(OnboardingFlowTest, ANextThatCannotBeRecordedKeepsTheCardWithItsLine)
{
    recordStatus = 503;
    open({step("s1", "info")});
    EXPECT_EQ(views(), 1);
    QTest::mouseClick(button("onboardingFlow.next"), Qt::LeftButton);
    // Waits for both: the button can be used again only when the request is over, not merely when
    // the failure is known.
    ASSERT_TRUE(waitFor([&] { return view->model().failed() && !view->model().isBusy(); }));
    EXPECT_EQ(view->model().currentStep()->id, QStringLiteral("s1"));
    EXPECT_TRUE(view->findChild<QLabel*>("onboardingFlow.failed")->isVisible());
    EXPECT_TRUE(button("onboardingFlow.next")->isEnabled());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(views(), 1) << "the same step is not reported again";
}

// The second step is still pending, yet putting off the offer ends the whole flow with a single
// decision sent.
TEST_F(OnboardingFlowTest, PuttingTheOfferAsideEndsTheFlowBeforeTheFirstRequest)
{
    open({step("s1", "ai_offer"), step("s2", "first_request")});
    EXPECT_NE(button("onboardingFlow.configure"), nullptr);
    QTest::mouseClick(button("onboardingFlow.notNow"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    EXPECT_EQ(decisions, QStringList{"deferred"});
    EXPECT_EQ(view->findChild<QWidget*>("onboardingFlow.firstRequestPage"), nullptr);
}

// What a reply of the first request opens shows over its chat, in the
// flow's own path; back returns to the chat, and the router's AI path stays.
TEST_F(OnboardingFlowTest, TheFirstRequestsChatOpensRoutesInItsOwnPath)
{
    open({step("s1", "first_request")});
    auto* assistant = view->findChild<AssistantView*>();
    ASSERT_NE(assistant, nullptr);
    ASSERT_NE(view->assistantPath(), nullptr);
    // The "s1" here is a space and has nothing to do with the step of the same id.
    assistant->openRoute(Route::space(QStringLiteral("s1")));
    EXPECT_EQ(view->assistantPath()->path(), QList<Route>{Route::space(QStringLiteral("s1"))});
    auto* pages = view->findChild<QStackedWidget*>(QStringLiteral("onboardingFlow.assistantPath"));
    ASSERT_NE(pages, nullptr);
    EXPECT_NE(qobject_cast<RouteDestination*>(pages->currentWidget()), nullptr);
    EXPECT_TRUE(data->router().aiPath().isEmpty());
    view->assistantPath()->back();
    EXPECT_EQ(pages->currentWidget(), assistant);
}

// The first request's assistant buys packs and asks the service through the
// window's session, shows the sync capsule, and a task a reply names opens
// in the flow's path when clicked.
TEST_F(OnboardingFlowTest, TheFirstRequestsAssistantHasTheSessionAndOpensAReplysTask)
{
    // Answers the assistant's question about its state, which it asks once it has a session.
    service.answer("GET /api/v1/me/ai/assistant", 200, R"({"state":"no_key"})");
    // Tokens are kept in memory, so the test does not touch the system's own secret store.
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()), defaults.get(),
                    [this](ZazorClient::Auth) { return client(); }, clock);
    open({step("s1", "first_request")}, &session);
    auto* assistant = view->findChild<AssistantView*>();
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->session(), &session);
    EXPECT_NE(assistant->findChild<SyncStatusPill*>(), nullptr);
    // The model is not there as soon as the view is; it has to be waited for before messages can
    // be set.
    ASSERT_TRUE(waitFor([&] { return assistant->model() != nullptr; }));

    ChatMessage reply = ChatMessage::make(QStringLiteral("m1"), QStringLiteral("c1"), QStringLiteral("assistant"),
                                          QStringLiteral("Done"), QDateTime::currentDateTimeUtc());
    // The reply's text is empty and it names one task, so the button looked for below can come
    // only from the task list.
    reply.result = AssistantResult::fromJson(JsonReader::parse(
        R"({"drafts":[],"reply":{"text":"","tasks":[{"id":"i1","title":"Call the plumber","spaceId":"s1","status":"open"}]}})"));
    assistant->model()->setMessages({reply});
    settle();
    auto* task = assistant->findChild<QToolButton*>(QStringLiteral("assistant.replyTask.open"));
    ASSERT_NE(task, nullptr);
    task->click();
    settle();
    ASSERT_NE(view->assistantPath(), nullptr);
    // The route carries the task's id "i1", not the "s1" of its space.
    EXPECT_EQ(view->assistantPath()->path(), QList<Route>{Route::item(QStringLiteral("i1"))});
    EXPECT_TRUE(data->router().aiPath().isEmpty());
}

// A card fetches its picture from its address and shows it in place of its spinner.
TEST_F(OnboardingFlowTest, ACardShowsItsPictureOnceItHasCome)
{
    // Twice as wide as high, and far smaller than the card, so both the proportions and the
    // growing can be checked.
    QImage drawn(16, 8, QImage::Format_RGB32);
    drawn.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(drawn.save(&buffer, "PNG"));
    LoopbackServer pictures;
    pictures.enqueue(LoopbackServer::Response::text(200, png, "image/png"));
    OnboardingFlowStep card = step("s1", "info");
    card.imageUrl = pictures.baseUrl().resolved(QUrl("cards/s1.png")).toString();
    open({card});
    auto* image = view->findChild<QLabel*>("onboardingFlow.image");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(waitFor([&] { return image->isVisible(); }));
    EXPECT_EQ(pictures.requests().at(0).path(), "/cards/s1.png");
    // The label keeps the picture in its own size and scales it for display. At 2:1 a width of 100
    // gives a height of 50 and 480 gives 240; 2000 would give 1000 but stops at 240.
    EXPECT_EQ(image->pixmap().size(), QSize(16, 8));
    // Scaled to fit, its proportions kept: up to the picture height, never
    // wider than the card, a small one grown.
    for (const auto& [width, height] : {std::pair{100, 50}, {480, 240}, {2000, 240}})
        EXPECT_EQ(image->heightForWidth(width), height) << width;
    settle();
    // The 8 rows have grown to the full 240, for which a width of 480 is enough, well within the
    // view's 620.
    EXPECT_EQ(image->height(), 240);
    EXPECT_LE(image->width(), view->width());
    EXPECT_FALSE(view->findChild<QWidget*>("onboardingFlow.picture")->findChild<ProgressSpinner*>()->isVisible());
}

// One step was already put off and the other is of a kind the flow does not know; both are passed
// over, so the end comes with no click and no step reported as seen.
TEST_F(OnboardingFlowTest, NothingToShowEndsAtOnceWithoutAView)
{
    open({step("s1", "info", "deferred"), step("s2", "mystery")});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(views(), 0);
}

}  // namespace onboarding_flow_test
