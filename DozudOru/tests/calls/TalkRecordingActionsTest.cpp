/*
 * Checks how a recording's transcript and summary actions are chosen, then drives the widget that
 * carries them out against a loopback HTTP server. The table test calls the planning functions
 * alone, with no widget or network. The fixture tests build the widget over shared settings, a
 * user name and a reload counter, then click its buttons or run its coroutines. They judge the
 * result by the requests the server received, the consent kept in the settings, and the
 * confirmation box. A reply must be queued on the server before the step that sends the request.
 */
#include "DozudOru/calls/RecordingActionsPlan.h"
#include "DozudOru/calls/TalkRecordingActions.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"
#include "testing/TempDir.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace talk_recording_actions_test {

using namespace Components::Schemas;
using Response = LoopbackServer::Response;
using Action = TalkRecordingActions::Action;
using State = TalkRecordingAnalysis::StatePayload;

// The recording as the service answers a started analysis.
const QByteArray started = R"({"id":"r1","status":"completed","required":[],"consented":[],"maxSeconds":600,
    "requestedBy":"u1","requestedAt":"2026-12-01T10:00:00Z","expiresAt":"2026-12-31T10:00:00Z","size":100,
    "analysis":{"transcript":{"state":"queued"}}})";

// Builds a completed recording with id r1, which the request path in the tests relies on. An
// argument left out stays absent, while an engaged but empty string counts as a transcript that
// exists, so recording() and recording(QString()) lead to different steps.
TalkRecording recording(std::optional<QString> transcript = std::nullopt, std::optional<QString> summary = std::nullopt,
                        std::optional<State> transcriptState = std::nullopt,
                        std::optional<State> summaryState = std::nullopt)
{
    TalkRecording made;
    made.id = QStringLiteral("r1");
    made.status = TalkRecording::StatusPayload::completed;
    made.transcript = std::move(transcript);
    made.summary = std::move(summary);
    // The analysis is set only when at least one state is given, so a plain recording() has no
    // analysis at all rather than one with two empty sides.
    if (transcriptState || summaryState) {
        TalkRecording::AnalysisPayload analysis;
        if (transcriptState)
            analysis.transcript = TalkRecordingAnalysis{*transcriptState};
        if (summaryState)
            analysis.summary = TalkRecordingAnalysis{*summaryState};
        made.analysis = analysis;
    }
    return made;
}

// Gives text and speech different tokens and payers, so a test can tell which pair was used:
// bill-text with energy for a summary, bill-rec with personal for a transcript. Without
// speechToken the recording pair is left untouched.
TalkAiState aiState(bool ready, bool speechToken)
{
    TalkAiState state;
    state.enabled = true;
    state.ready = ready;
    state.source = TalkAiSource::personal;
    state.provider = QStringLiteral("anthropic");
    state.billingToken = QStringLiteral("bill-text");
    state.payer = TalkAiState::PayerPayload::energy;
    if (speechToken) {
        state.recordingSpeechBillingToken = QStringLiteral("bill-rec");
        state.recordingPayer = TalkAiState::RecordingPayerPayload::personal;
    }
    return state;
}

TEST(RecordingActionsPlan, StepsFollowTheRecordingAndTheAiState)
{
    using Step = RecordingStep;
    using Steps = RecordingActionsPlan::Steps;
    // Has a transcript, so its status alone must be what rules out every step in the first case.
    TalkRecording active = recording(QStringLiteral("text"));
    active.status = TalkRecording::StatusPayload::active;
    struct Case {
        const char* name;
        TalkRecording row;
        bool transcribe;
        std::optional<TalkAiState> ai;
        // The outer nullopt means the row gets no actions at all. Inside Steps the first entry is
        // for the transcript and the second for the summary, where nullopt means no summary step
        // yet.
        std::optional<Steps> steps;
    };
    // Neighbouring rows pin down precedence. A transcript can start with an AI that is not ready,
    // as aiState(false, true) gives start, yet the same state turns a summary into setup. Existing
    // text beats a recorded state: a summary "s" marked failed still gives open. A state of done
    // without text counts as nothing there, so the step is start again.
    const QList<Case> cases{
        {"not completed", active, true, aiState(true, true), std::nullopt},
        {"not offered", recording(), false, aiState(true, true), std::nullopt},
        {"transcript queued", recording({}, {}, State::queued), true, std::nullopt, Steps{Step::status, std::nullopt}},
        {"transcript failed", recording({}, {}, State::failed), true, aiState(true, true), Steps{Step::status, {}}},
        {"transcript startable", recording(), true, aiState(false, true), Steps{Step::start, std::nullopt}},
        {"done but missing counts as none", recording({}, {}, State::done), true, aiState(true, true),
         Steps{Step::start, std::nullopt}},
        {"no ai state", recording(), true, std::nullopt, Steps{Step::setup, std::nullopt}},
        {"empty transcript is present", recording(QString()), true, aiState(true, false), Steps{Step::open, Step::start}},
        {"summary running", recording(QStringLiteral("t"), {}, {}, State::running), true, std::nullopt,
         Steps{Step::open, Step::status}},
        {"summary needs a ready ai", recording(QStringLiteral("t")), true, aiState(false, true),
         Steps{Step::open, Step::setup}},
        {"both present", recording(QStringLiteral("t"), QStringLiteral("s"), {}, State::failed), true, std::nullopt,
         Steps{Step::open, Step::open}},
    };
    for (const Case& c : cases) {
        // The expectation below does not stop the loop, so the trace tells which row a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecordingActionsPlan::steps(c.row, c.transcribe, c.ai), c.steps);
    }
    EXPECT_FALSE(RecordingActionsPlan::showsStatus(std::nullopt));
    EXPECT_FALSE(RecordingActionsPlan::showsStatus(State::done));
    EXPECT_TRUE(RecordingActionsPlan::showsStatus(State::queued));
    EXPECT_TRUE(RecordingActionsPlan::showsStatus(State::running));
    EXPECT_TRUE(RecordingActionsPlan::showsStatus(State::failed));
}

class RecordingActionsTest : public ::testing::Test {
protected:
    LoopbackServer server;
    QtHttpTransport manager;
    TempDir folder;
    // Must come after folder, whose path its initializer uses. Being destroyed first, it also
    // writes its pending changes while folder still exists.
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    // The session reads this through a lambda, so a test changes the signed-in user by assigning
    // here.
    QString user = QStringLiteral("u1");
    int reloads = 0;

    // Several expectations compare literal English text, so the language is fixed before each
    // test.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    // The callbacks capture the fixture and the widget is given its settings, so the returned
    // widget must go before the fixture does. Tests hold it as a local for that reason.
    std::unique_ptr<TalkRecordingActions> strip(const TalkRecording& row, std::optional<TalkAiState> ai)
    {
        ZazorClient::Config config;
        config.baseURL = server.baseUrl();
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        TalkAiSession session{[this, config] { return ZazorClient(config, &manager); }, [this] { return user; }, {}};
        auto made = std::make_unique<TalkRecordingActions>(session, defaults, QStringLiteral("t1"), row, true,
                                                           std::move(ai), std::function<void()>(),
                                                           [this]() -> QCoro::Task<> {
                                                               ++reloads;
                                                               co_return;
                                                           });
        made->show();
        return made;
    }

    // The index must be below the number of requests received. A body that is not a JSON object
    // comes back as an empty object.
    QJsonObject sentBody(int index) const { return QJsonDocument::fromJson(server.requests()[index].body).object(); }
};

TEST_F(RecordingActionsTest, AFirstStartIsConfirmedThenRemembered)
{
    const auto actions = strip(recording(), aiState(true, true));
    const TalkRecordingActions::Route route = actions->route(Action::transcript);
    // The state names anthropic, but audio is routed to openai, and the consent key follows the
    // route: user u1, audio, openai, then the recording payer personal.
    EXPECT_EQ(route.provider, QStringLiteral("openai"));
    EXPECT_EQ(actions->consentKey(Action::transcript, route), QStringLiteral("zazor.talk.consent.u1.audio.openai.personal"));

    actions->findChild<QPushButton*>("talk.recording.transcript.start")->click();
    QMessageBox* box = actions->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Transcribe"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("Audio goes to openai. Members see the transcript.\n\n")
                  + L10n::Talk::Recording::Analysis::background());
    server.enqueue(Response::json(200, started));
    box->findChild<QPushButton*>("talk.recording.confirm.send")->click();
    // The counter goes up as soon as the reload callback starts, so waiting for busy() to clear as
    // well ensures the run has ended before the checks below.
    ASSERT_TRUE(waitFor([&] { return reloads == 1 && !actions->busy(); }));
    EXPECT_FALSE(actions->confirm().has_value());
    EXPECT_EQ(server.requests()[0].path(), QStringLiteral("/api/v1/talk/threads/t1/recordings/r1/analysis"));
    QJsonObject body = sentBody(0);
    // The time zone depends on the machine, so it is only checked for being present and then
    // removed. The rest is compared exactly, which also proves that a first start carries no retry
    // field.
    EXPECT_FALSE(body.value("timeZone").toString().isEmpty());
    body.remove("timeZone");
    EXPECT_EQ(body, (QJsonObject{{"action", "transcript"}, {"surface", "macos"}, {"providerConsent", "openai"},
                                 {"billingToken", "bill-rec"}}));
    EXPECT_TRUE(defaults.value(QStringLiteral("zazor.talk.consent.u1.audio.openai.personal")).toBool());

    // Remembered: the next start goes at once.
    server.enqueue(Response::json(200, started));
    actions->request(Action::transcript);
    EXPECT_FALSE(actions->confirm().has_value());
    ASSERT_TRUE(waitFor([&] { return reloads == 2; }));
    EXPECT_EQ(server.requestCount(), 2);

    // Another payer asks again.
    TalkAiState shared = aiState(true, true);
    // The payer is part of the consent key, so the consent stored for personal does not cover
    // shared. The request count staying at 2 shows that nothing leaves before the answer.
    shared.recordingPayer = TalkAiState::RecordingPayerPayload::shared;
    actions->update(recording(), true, shared);
    actions->request(Action::transcript);
    EXPECT_TRUE(actions->confirm().has_value());
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(RecordingActionsTest, ARetryIsAlwaysConfirmedAndNamesTheCharge)
{
    // Consent for exactly this summary route is stored beforehand, so the box that appears below
    // is due to the retry and not to a missing consent.
    defaults.setValue(QStringLiteral("zazor.talk.consent.u1.text.anthropic.energy"), true);
    TalkRecording row = recording(QStringLiteral("t"), {}, {}, State::failed);
    // Both optionals hold a value here because recording() was given a summary state.
    row.analysis->summary->reason = TalkRecordingAnalysis::ReasonPayload::limit;
    const auto actions = strip(row, aiState(true, true));
    EXPECT_EQ(actions->findChild<QLabel*>("talk.recording.actions.reason")->text(),
              QStringLiteral("Didn’t work · Vovuvado’s limit for today is used up."));
    actions->findChild<QPushButton*>("talk.recording.summary.retry")->click();
    ASSERT_NE(actions->confirmation(), nullptr);
    EXPECT_EQ(actions->confirmation()->text(), QStringLiteral("Generate summary"));
    EXPECT_TRUE(actions->confirmation()->informativeText().contains(L10n::Talk::Recording::Analysis::retryCharge()));

    server.enqueue(Response::json(502, R"({"error":{"code":"x","message":"Down"}})"));
    // Runs the action directly instead of answering the open box. The second argument is what puts
    // retry into the body, and the 502 must leave the widget failed, idle and without a reload.
    runTask(actions->run(Action::summary, true));
    EXPECT_EQ(sentBody(0).value("retry"), QJsonValue(true));
    EXPECT_TRUE(actions->failed());
    EXPECT_FALSE(actions->busy());
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(actions->findChild<QLabel*>("talk.recording.actions.failed")->text(), L10n::Talk::Ai::failed());
}

TEST_F(RecordingActionsTest, WithoutAProviderOrTokenNothingIsSent)
{
    // An empty user and a missing provider leave empty segments in the consent key, hence the two
    // double dots below.
    user.clear();
    TalkAiState noProvider = aiState(true, false);
    noProvider.provider.reset();
    const auto actions = strip(recording(QStringLiteral("t")), noProvider);
    EXPECT_EQ(actions->consentKey(Action::summary, actions->route(Action::summary)),
              QStringLiteral("zazor.talk.consent..text..energy"));
    actions->request(Action::summary);
    ASSERT_NE(actions->confirmation(), nullptr);
    // With no provider to name, the box still opens but offers nothing to send and no explanation.
    EXPECT_EQ(actions->confirmation()->findChild<QPushButton*>("talk.recording.confirm.send"), nullptr);
    EXPECT_TRUE(actions->confirmation()->informativeText().isEmpty());
    // Calling run directly skips the box, so this shows that run itself refuses without a
    // provider.
    runTask(actions->run(Action::summary, false));

    TalkAiState noToken = aiState(true, false);
    // Now the provider is back and the text token is gone. The count of 0 below covers this run
    // and the one before it.
    noToken.billingToken.reset();
    actions->update(recording(QStringLiteral("t")), true, noToken);
    runTask(actions->run(Action::summary, false));
    EXPECT_FALSE(actions->busy());
    EXPECT_EQ(server.requestCount(), 0);

    // No transcript and no AI state: the setup note with a personal control.
    actions->update(recording(), true, std::nullopt);
    EXPECT_NE(actions->findChild<QWidget*>("talk.recording.transcript.setup"), nullptr);
}

}  // namespace talk_recording_actions_test
