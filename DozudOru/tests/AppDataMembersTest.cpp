/*
 * Exercises members of the application state one at a time, then a few interface helpers that need
 * none of it. Each state test scripts the service's routes, runs the state's coroutines to their
 * end with runTask, and then checks what came back, what the store or the settings kept, and which
 * requests were recorded. Scripting a route again replaces its earlier answer, so the order of the
 * answer and load calls is what turns the service from reachable to failing and back within one
 * test.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/app/shims/AppTabPresentation.h"
#include "DozudOru/app/shims/UIImage.h"
#include "DozudOru/app/shims/UIPasteboard.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/voice/VoiceInbox.h"
#include "api/records/FamilyCircle.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace app_data_members_test {

using namespace app_data_fixture;

// Builds the service's onboarding flow with three screens, of which only s2's state (laterState)
// and the compatible flag vary. s1 belongs to the start phase, s2 and s3 to the later one; the
// tests rely on these ids, kinds and positions, for example screens.at(1) being s2. Both values go
// into a single arg call, so text put in for %1 is not searched again for %2.
QByteArray flow(const char* laterState, bool compatible = true)
{
    return QStringLiteral(R"({"schemaVersion":1,"revision":"r1","compatible":%1,"aiReady":false,"finished":false,
        "screens":[{"id":"s1","kind":"first_request","phase":"start","state":"pending"},
                   {"id":"s2","kind":"profile_name","phase":"later","state":"%2"},
                   {"id":"s3","kind":"info","phase":"later","state":"pending"}]})")
        .arg(compatible ? "true" : "false", QLatin1String(laterState))
        .toUtf8();
}

class Onboarding : public AppDataTest {
protected:
    // The base set-up has to come first: it creates the settings and scripts the routes common to
    // the fixtures. A test may then replace either onboarding route with its own answer.
    void SetUp() override
    {
        AppDataTest::SetUp();
        service.answer("GET /api/v1/me/onboarding/flow", 200, flow("pending"));
        service.answer("POST /api/v1/me/onboarding/flow", 200, R"({"saved":true})");
    }
    // Bodies of the decisions posted so far, oldest first. The service records a request before it
    // answers, so a post refused with 503 counts here too.
    QList<QJsonObject> answers() const
    {
        QList<QJsonObject> bodies;
        for (const ZazorClient::Request& request : service.requests) {
            if (request.method == "POST" && request.url.path() == QLatin1String("/api/v1/me/onboarding/flow"))
                bodies.append(QJsonDocument::fromJson(*request.body).object());
        }
        return bodies;
    }
};

TEST_F(Onboarding, ADecisionMadeOfflineIsKeptAndSentAtTheNextLoad)
{
    // The first load succeeds, so the flow is already in memory when the service starts to refuse
    // posts.
    const auto data = account();
    ASSERT_TRUE(runTask(data->loadOnboardingFlow()).has_value());
    service.answer("POST /api/v1/me/onboarding/flow", 503, "{}");
    const OnboardingFlowStep name = data->onboardingFlow()->screens.at(1);
    // The call reports the failure to its caller, yet the decision is applied locally and no
    // analytics event is recorded for it.
    EXPECT_THROW(runTask(data->recordOnboardingDecision(name, QStringLiteral("deferred"), QStringLiteral("r1"))),
                 ZazorClient::APIError);
    EXPECT_EQ(data->onboardingFlow()->screens.at(1).state, QStringLiteral("deferred"));
    EXPECT_TRUE(events.isEmpty());

    // A stored decision for a screen the flow no longer has stays stored, unsent.
    QMap<QString, QString> decisions = data->onboardingDecisions();
    decisions.insert(QStringLiteral("gone"), QStringLiteral("done"));
    data->store().setMeta(QStringLiteral("onboarding.flow.decisions"), QString::fromUtf8(JsonWriter::serialize(decisions)));

    // Only the post route recovers. The flow route still answers s2 as pending, so the deferred
    // state checked below can only come from the stored decision laid over the fresh flow.
    service.answer("POST /api/v1/me/onboarding/flow", 200, R"({"saved":true})");
    const std::optional<OnboardingFlowState> loaded = runTask(data->loadOnboardingFlow());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->screens.at(1).state, QStringLiteral("deferred"));
    EXPECT_EQ(answers().last(), QJsonObject({{"id", "s2"}, {"decision", "deferred"}, {"revision", "r1"}}));
    // Two posts in all: the refused one and the one repeated by the load. The decision for the
    // unknown screen added none.
    EXPECT_EQ(answers().size(), 2);
    EXPECT_TRUE(data->onboardingDecisions().contains(QStringLiteral("gone")));
}

TEST_F(Onboarding, WithoutTheServiceTheCachedFlowServesAndWithoutCacheNothing)
{
    // Nothing has been loaded in this state yet, so the 503 finds no cached flow to fall back on
    // and the result is empty rather than an exception.
    const auto data = account();
    service.answer("GET /api/v1/me/onboarding/flow", 503, "{}");
    EXPECT_FALSE(runTask(data->loadOnboardingFlow()).has_value());
    EXPECT_FALSE(data->onboardingFlow().has_value());

    // The service now has s2 as done in a flow marked incompatible, while the store holds a
    // deferred decision for s2. The load still returns the flow but posts nothing.
    service.answer("GET /api/v1/me/onboarding/flow", 200, flow("done", false));
    data->store().setMeta(QStringLiteral("onboarding.flow.decisions"), QStringLiteral(R"({"s2":"deferred"})"));
    const std::optional<OnboardingFlowState> incompatible = runTask(data->loadOnboardingFlow());
    ASSERT_TRUE(incompatible.has_value());
    EXPECT_TRUE(answers().isEmpty());

    service.answer("GET /api/v1/me/onboarding/flow", 503, "{}");
    // The failed request returns the flow of the load before, equal in every compared field, and
    // not an empty result.
    EXPECT_EQ(runTask(data->loadOnboardingFlow()), incompatible);
}

TEST_F(Onboarding, ReentryStepsComeFromTheFlowUnlessTheOlderOnboardingIsPending)
{
    const auto data = account();
    service.answer("GET /api/v1/me/onboarding", 200, R"({"completed":[],"pending":[]})");
    service.answer("GET /api/v1/me/hints", 200, R"({"seen":["reentry"],"disabled":false})");
    runTask(data->refreshReentry());
    // Only the later phase counts, so s1 is left out although it is pending. s2 appears as "name",
    // after its kind profile_name, while s3, of kind info, appears under its own id.
    EXPECT_EQ(data->reentrySteps(), (QStringList{"name", "s3"}));
    EXPECT_TRUE(data->reentryHidden());

    service.answer("GET /api/v1/me/onboarding/flow", 200, flow("pending", false));
    service.answer("GET /api/v1/me/onboarding", 200, R"({"completed":[],"pending":["name"],"resumable":["avatar"]})");
    // The hints request fails this time, and the hidden flag keeps the value that the earlier
    // "reentry" hint gave it.
    service.answer("GET /api/v1/me/hints", 500, "{}");
    runTask(data->refreshReentry());
    EXPECT_TRUE(data->reentrySteps().isEmpty());
    EXPECT_TRUE(data->reentryHidden());

    service.answer("POST /api/v1/me/onboarding/resume", 200, R"({"completed":[],"pending":["avatar","circle"]})");
    // The steps are set by hand because the refresh above left none. Resuming has to empty them
    // and take the pending list from the service's reply, whose two entries are also the event's
    // "left" value of 2.
    data->setReentrySteps({QStringLiteral("avatar"), QStringLiteral("circle")});
    runTask(data->resumeOnboarding(QStringLiteral("today")));
    EXPECT_TRUE(data->reentrySteps().isEmpty());
    EXPECT_EQ(data->resumedOnboarding(), (QStringList{"avatar", "circle"}));
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().first, QStringLiteral("onboarding:resume"));
    EXPECT_EQ(events.last().second.value("left"), 2);
}

TEST_F(AppDataTest, StoringASpaceMovesItLastAndCachesItsCircleOnce)
{
    const auto data = account();
    Space a;
    a.id = QStringLiteral("a");
    Space b;
    b.id = QStringLiteral("b");
    data->storeSpace(a);
    data->storeSpace(b);
    // Storing a known id again replaces its entry and moves it to the end: a, b becomes b, a, with
    // two spaces and not three.
    a.name = QStringLiteral("renamed");
    data->storeSpace(a);
    const QList<Space> spaces = data->store().spaces();
    ASSERT_EQ(spaces.size(), 2);
    EXPECT_EQ(spaces.last().name, QStringLiteral("renamed"));
    EXPECT_FALSE(data->store().meta(QStringLiteral("cache.circles")).has_value());

    // An unreadable cache must not stop a circle from being stored: it is replaced. Storing the
    // same circle twice then leaves one entry, matched by its id.
    data->store().setMeta(QStringLiteral("cache.circles"), QStringLiteral("not json"));
    FamilyCircle circle = FamilyCircle::fromJson(QJsonDocument::fromJson(
        R"({"id":"c1","kind":"family","name":"Home","ownerId":"u1","fundBalance":0,"seatsLimit":6,"members":[]})").object());
    data->storeSpace(b, circle);
    data->storeSpace(b, circle);
    const QList<FamilyCircle> circles = SpacesCache::load(data->store());
    ASSERT_EQ(circles.size(), 1);
    EXPECT_EQ(circles.first().id, QStringLiteral("c1"));
}

TEST_F(AppDataTest, FailedVoiceEntriesAreRetriedOrDiscarded)
{
    const auto data = account();
    const QUuid ready = QUuid::createUuid(), failed1 = QUuid::createUuid(), failed2 = QUuid::createUuid();
    data->setVoiceInbox({VoiceInboxEntry(ready, VoiceInboxEntry::State::ready),
                         VoiceInboxEntry(failed1, VoiceInboxEntry::State::failed),
                         VoiceInboxEntry(failed2, VoiceInboxEntry::State::failed)});
    // An empty list means no entries and leaves both failed ones alone; std::nullopt, used further
    // down, means every failed entry.
    data->retryFailedVoice(QList<QUuid>{});
    EXPECT_EQ(data->voiceFailed().size(), 2);
    data->retryFailedVoice(QList<QUuid>{failed1});
    EXPECT_EQ(data->voiceFailed().size(), 1);
    // Read back from the settings under the account's id, which shows that the retry was saved and
    // not just changed in memory. Index 1 is failed1, so the queue also kept its order.
    EXPECT_EQ(VoiceInbox::load(QStringLiteral("acc1"), *defaults).at(1).state(), VoiceInboxEntry::State::parsing);

    // Every failed entry returns in one change of the queue.
    data->setVoiceInbox({VoiceInboxEntry(failed1, VoiceInboxEntry::State::failed),
                         VoiceInboxEntry(failed2, VoiceInboxEntry::State::failed)});
    int changes = 0;
    const auto counting = QObject::connect(data.get(), &AppData::voiceInboxChanged, [&] { ++changes; });
    data->retryFailedVoice(std::nullopt);
    // The slot refers to the local counter, which is destroyed before data, so the connection must
    // not outlive this step.
    QObject::disconnect(counting);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(data->voiceFailed().isEmpty());

    notifications.add({QStringLiteral("voice-inbox.1"), QStringLiteral("Voice"), QString(), {}, std::nullopt, true});
    data->setVoiceInbox({VoiceInboxEntry(failed2, VoiceInboxEntry::State::failed)});
    data->discardFailedVoice();
    EXPECT_TRUE(data->voiceInbox().isEmpty());
    // Discarding the last entry removes the settings key itself instead of leaving an empty list
    // behind, and clears the delivered voice notification as well.
    EXPECT_FALSE(defaults->contains(QStringLiteral("voice-inbox.acc1")));
    EXPECT_TRUE(notifications.deliveredIdentifiers().isEmpty());
}

TEST(Shims, TabsPresentThemselvesAndTheMiddleOneIsOdd)
{
    using T = AppTab;
    // Five tabs give index 2 and three give index 1. An even count has no middle, and a single tab
    // gives none either, although one is odd.
    EXPECT_EQ(AppTabPresentation::middle({T::today, T::calendar, T::ai, T::spaces, T::talk}), T::ai);
    EXPECT_EQ(AppTabPresentation::middle({T::today, T::calendar, T::ai}), T::calendar);
    EXPECT_FALSE(AppTabPresentation::middle({T::today, T::calendar, T::ai, T::spaces}).has_value());
    EXPECT_FALSE(AppTabPresentation::middle({T::today}).has_value());
    EXPECT_EQ(AppTabPresentation::systemImage(T::finance), QStringLiteral("wallet.bifold"));

    QImage bitmap(200, 100, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const UIImage image(bitmap);
    EXPECT_EQ(image.size(), QSize(200, 100));
    ASSERT_TRUE(image.jpegData(0.8).has_value());
    // FF D8 is the marker that opens a JPEG stream, so this checks the real encoding and not just
    // that some bytes came back. A null image has nothing to encode and gives no value.
    EXPECT_TRUE(image.jpegData(0.8)->startsWith("\xFF\xD8"));
    EXPECT_FALSE(UIImage(QImage()).jpegData(0.8).has_value());

    // Text is put on the clipboard first so that finding it empty afterwards proves that setting
    // no string clears it.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    UIPasteboard::general().setString(std::nullopt);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

}  // namespace app_data_members_test
