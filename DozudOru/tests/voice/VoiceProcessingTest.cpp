/*
 * Checks how VoiceProcessing turns a text into drafts, a notice or a hand-over to the assistant,
 * using scripted services. World holds the switches and canned answers, and its services() wraps
 * them in callbacks through which the processor reads them. The callbacks that parse also write
 * their names to a list, so a test can compare the route taken with the outcome. World's process()
 * builds a new processor for each call while the World keeps its state, so the list goes on
 * growing and has to be cleared before it is compared again.
 */
#include "DozudOru/voice/VoiceProcessing.h"

#include "DozudOru/analytics/AppAnalytics.h"

#include "api/ai/VoiceAssistantReply.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Voice.h"
#include "platform/async/CopyOf.h"
#include "platform/async/SharedOutcome.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace voice_processing_test {

using Draft = VoiceInboxEntry::Draft;
using Policy = AiRoute::OfflinePolicy;

// The title fills the fourth field too and the rest stays empty, so drafts made from the same text
// are equal and whole lists can be compared.
Draft draft(const char* title)
{
    return {QString::fromUtf8(title), std::nullopt, std::nullopt, QString::fromUtf8(title), std::nullopt};
}

// Text that is not valid JSON becomes an empty object here, so a typing error in a literal shows
// up only in the outcome a test checks.
VoiceAssistantReply reply(const char* json)
{
    return VoiceAssistantReply::fromJson(QJsonDocument::fromJson(json).object());
}

// Every way out of processing, recorded: which of the three was asked.
struct World {
    // With these defaults a plain request goes to the cloud and comes back as one draft titled
    // Cloud.
    bool network = true;
    bool remote = true;
    bool model = false;
    Policy policy = Policy::device;
    bool complex = false;
    // A complex request about habits or goals rather than an edit of a task.
    bool module = false;
    // What the cloud does: answer this text, or throw.
    std::function<VoiceAssistantReply()> cloud = [] {
        return reply(R"({"by":"model","drafts":[{"title":"Cloud","source":"c"}],"model":"gpt-x",)"
                     R"("fellBack":false,"limited":false})");
    };
    // An empty optional stands for a model that gave no answer.
    std::optional<QList<Draft>> device = QList<Draft>{draft("Device")};
    // The device model's name; none for a model without one.
    std::optional<QString> deviceName;
    // When set, the cloud and the device's model answer once it is opened.
    std::optional<SharedOutcome<bool>> gate;
    // Routes in the order they were called. The callbacks append before they wait or throw, so a
    // route that fails is listed too.
    QStringList asked;

    // The callbacks capture this, so the World must stay in place and outlive the processor and
    // any task still running.
    VoiceProcessing::Services services()
    {
        VoiceProcessing::Services made;
        made.hasNetwork = [this] { return network; };
        made.remoteChosen = [this] { return remote; };
        // The argument is ignored, so one switch makes the model ready both online and offline.
        made.modelReady = [this](bool) { return model; };
        made.offlinePolicy = [this] { return policy; };
        made.cloud = [this](QString, std::optional<QString>, std::optional<QString>)
            -> QCoro::Task<VoiceAssistantReply> {
            asked.append("cloud");
            // The world, not this closure, is read after the wait: the
            // closure goes with the processor that holds it.
            World* world = this;
            if (gate) {
                // The copy shares its outcome with gate, which is how resolving gate later wakes
                // this wait.
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            // When the scripted cloud throws, the task keeps the exception and rethrows it where
            // the processor awaits it.
            co_return world->cloud();
        };
        made.device = [this](QString, bool offline) -> QCoro::Task<std::optional<QList<Draft>>> {
            // The flag is recorded in the name, so a test can tell a chosen device from one that
            // stands in for the cloud.
            asked.append(offline ? "device offline" : "device");
            World* world = this;
            if (gate) {
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            co_return copyOf(world->device);
        };
        made.deviceModelName = [this](bool offline) -> std::optional<QString> {
            if (!deviceName)
                return std::nullopt;
            // The prefix reveals which flag the processor passed: Tiny becomes Active Tiny when
            // offline is true.
            return offline ? QStringLiteral("Active ") + *deviceName : *deviceName;
        };
        made.rules = [this](QString) {
            asked.append("rules");
            return QList<Draft>{draft("Rules")};
        };
        made.isComplex = [this](QString) { return complex; };
        // module matters only together with complex: complex alone is an edit, both are a complex
        // request that is no edit, and module alone changes nothing.
        made.isEdit = [this](QString) { return complex && !module; };
        made.assistantText = [](QString text, std::optional<QString> itemId) {
            // Shows which task id arrived. process() passes none, so "rename the report" becomes
            // "rename the report (no task)".
            return QStringLiteral("%1 (%2)").arg(text, itemId.value_or(QStringLiteral("no task")));
        };
        return made;
    }

    VoiceProcessing::Outcome process(const char* text = "buy milk")
    {
        // The processor is a local that lives until runTask has the outcome, so here it is never
        // gone while a service still works.
        VoiceProcessing processing(services());
        return runTask(processing.process(QString::fromUtf8(text), QStringLiteral("s1"), std::nullopt));
    }
};

class VoiceProcessingTest : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

TEST_F(VoiceProcessingTest, RoutesByNetworkChoiceAndModel)
{
    struct Case {
        const char* name;
        bool network, remote, model;
        Policy policy;
        QStringList asked;
        const char* mode;
        const char* title;
        bool held;
    };
    // The last three rows choose the cloud but have no network. The device's model steps in if it
    // is ready, else the rules; with waitForConnection even a ready model is not asked and the
    // text is held.
    const Case cases[] = {
        {"online, cloud chosen", true, true, false, Policy::device, {"cloud"}, "remote", "Cloud", false},
        {"online, device model", true, false, true, Policy::device, {"device"}, "local", "Device", false},
        {"online, no model", true, false, false, Policy::device, {"rules"}, "rules", "Rules", false},
        {"offline, device model", false, true, true, Policy::device, {"device offline"}, "local", "Device", false},
        {"offline, no model", false, true, false, Policy::device, {"rules"}, "rules", "Rules", false},
        {"offline, waits", false, true, true, Policy::waitForConnection, {}, "rules", nullptr, true},
    };
    for (const Case& row : cases) {
        World world;
        world.network = row.network;
        world.remote = row.remote;
        world.model = row.model;
        world.policy = row.policy;
        const VoiceProcessing::Outcome outcome = world.process();
        EXPECT_EQ(world.asked, row.asked) << row.name;
        EXPECT_EQ(outcome.mode, QLatin1String(row.mode)) << row.name;
        EXPECT_EQ(outcome.held, row.held) << row.name;
        // No row is an edit or a help question, so handled can come only from holding the text
        // back.
        EXPECT_EQ(outcome.handled, row.held) << row.name;
        if (row.title) {
            // Stops the test on a wrong count, since at(0) on an empty list is out of range.
            ASSERT_EQ(outcome.drafts.size(), 1) << row.name;
            EXPECT_EQ(outcome.drafts.at(0).title, QLatin1String(row.title)) << row.name;
        } else {
            EXPECT_TRUE(outcome.drafts.isEmpty()) << row.name;
            EXPECT_EQ(outcome.explanation, L10n::string("ai.offline.saved")) << row.name;
        }
    }
}

TEST_F(VoiceProcessingTest, EditsOnTheDeviceGoToTheAssistantAndHelpQuestionsAreAnswered)
{
    World world;
    world.remote = false;
    world.model = true;
    world.complex = true;
    VoiceProcessing::Outcome outcome = world.process("rename the report");
    EXPECT_TRUE(world.asked.isEmpty()) << "neither the model nor the rules parse it";
    EXPECT_TRUE(outcome.handled);
    // The hand-over is carried by assistantDraft alone, without a notice beside it.
    EXPECT_FALSE(outcome.notice);
    EXPECT_EQ(outcome.assistantDraft, QStringLiteral("rename the report (no task)"));

    // Offline with a model and the cloud failing alike.
    world.network = false;
    EXPECT_TRUE(world.process("rename the report").assistantDraft);

    // These defaults would send an ordinary text to the cloud. An empty list of routes therefore
    // shows that the question is recognised before any route is chosen.
    World help;
    outcome = help.process("what can you do");
    EXPECT_TRUE(help.asked.isEmpty());
    EXPECT_TRUE(outcome.handled);
    ASSERT_TRUE(outcome.notice);
    EXPECT_EQ(outcome.notice->text, L10n::string("assistant.productHelp"));
    EXPECT_FALSE(outcome.notice->retriesVoice);
}

TEST_F(VoiceProcessingTest, ACloudFailureFallsBackAsIfOffline)
{
    World world;
    // The return type is spelled out because a body that only throws would be deduced as void and
    // would not fit the function type of cloud.
    world.cloud = []() -> VoiceAssistantReply {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("no route"));
    };
    VoiceProcessing::Outcome outcome = world.process();
    EXPECT_EQ(world.asked, (QStringList{"cloud", "rules"}));
    EXPECT_EQ(outcome.mode, "rules");
    // The network switch is still on, but the failed call gives the same two-part explanation as
    // being offline without a model.
    EXPECT_EQ(outcome.explanation, L10n::string("ai.offline.needModel") + '\n' + L10n::Voice::basicParse());

    world.asked.clear();
    world.model = true;
    outcome = world.process();
    // The device gets its offline flag although network is still true: the failure, not the
    // switch, decides how it is called.
    EXPECT_EQ(world.asked, (QStringList{"cloud", "device offline"}));
    EXPECT_EQ(outcome.mode, "local");

    // A moderation refusal parses by rules and keeps why.
    world.asked.clear();
    world.cloud = []() -> VoiceAssistantReply {
        throw ZazorClient::APIError(403, QStringLiteral("moderation_blocked"), QStringLiteral("no"));
    };
    // model is still true from the step above, so a refusal passes over a ready device model that
    // a network failure would have used.
    outcome = world.process();
    EXPECT_EQ(world.asked, (QStringList{"cloud", "rules"}));
    EXPECT_EQ(outcome.moderation, ModerationFallback::blocked);
}

TEST_F(VoiceProcessingTest, ModerationOutcomesComeFromTheServiceCodeOrWord)
{
    using Moderation = std::optional<ModerationFallback>;
    struct Case {
        const char* name;
        // An error code the cloud throws, else the word its answer carries.
        const char* code;
        const char* word;
        Moderation moderation;
    };
    const Case cases[] = {
        {"consent code", "moderation_consent_required", nullptr, ModerationFallback::consentRequired},
        {"unavailable code", "moderation_unavailable", nullptr, ModerationFallback::unavailable},
        {"blocked code", "moderation_blocked", nullptr, ModerationFallback::blocked},
        {"unknown moderation code", "moderation_later", nullptr, std::nullopt},
        {"other code", "rate_limited", nullptr, std::nullopt},
        {"consent word", nullptr, "consent_required", ModerationFallback::consentRequired},
        {"unknown word", nullptr, "maybe", std::nullopt},
    };
    for (const Case& row : cases) {
        World world;
        // One of code and word is null in each row. fromLatin1 turns a null pointer into a null
        // string, so converting both is harmless.
        const QString code = QString::fromLatin1(row.code);
        const QString word = QString::fromLatin1(row.word);
        // Captures by value because the closure is stored in the World. Copying row is enough, as
        // its pointers lead to string literals.
        world.cloud = [row, code, word]() -> VoiceAssistantReply {
            if (row.code)
                throw ZazorClient::APIError(403, code, QStringLiteral("no"));
            return reply(QStringLiteral(R"({"by":"rules","drafts":[],"fellBack":false,"limited":false,)"
                                        R"("moderation":"%1"})")
                             .arg(word)
                             .toUtf8()
                             .constData());
        };
        const VoiceProcessing::Outcome outcome = world.process();
        EXPECT_EQ(outcome.moderation, row.moderation) << row.name;
        // Every row ends in the local rules: a thrown code brings no drafts, and the answers with
        // a word carry an empty list.
        EXPECT_EQ(outcome.drafts, QList<Draft>{draft("Rules")}) << row.name;

        // An edit parsed without the model says why instead, asking for the
        // consent when that is what is missing.
        world.complex = true;
        const VoiceProcessing::Outcome edit = world.process();
        // Only the three codes that map to a moderation go on. The other rows run the edit too,
        // but nothing about it is checked.
        if (!row.moderation || !row.code)
            continue;
        ASSERT_TRUE(edit.notice) << row.name;
        EXPECT_EQ(edit.notice->text, VoiceProcessing::moderationText(*row.moderation)) << row.name;
        EXPECT_EQ(edit.notice->asksModerationConsent, row.moderation == ModerationFallback::consentRequired)
            << row.name;
        EXPECT_TRUE(edit.handled) << row.name;
    }
}

TEST_F(VoiceProcessingTest, TheServiceAnswerDecidesBetweenDraftsRulesAndTheAssistant)
{
    World world;
    // The service's own rules found nothing, so the local rules parse the text again. The limited
    // flag adds a notice and leaves the drafts in place.
    world.cloud = [] {
        return reply(R"({"by":"rules","drafts":[],"fellBack":true,"limited":true})");
    };
    VoiceProcessing::Outcome outcome = world.process();
    EXPECT_EQ(outcome.mode, "rules");
    EXPECT_EQ(outcome.drafts, QList<Draft>{draft("Rules")});
    EXPECT_EQ(outcome.explanation, L10n::Voice::basicParse());
    ASSERT_TRUE(outcome.notice);
    EXPECT_EQ(outcome.notice->text, L10n::string("ai.remote.limited"));

    // An answer by the model without drafts is not parsed again: it carries a reply, and its chat
    // id, c1, is passed on to open the conversation.
    world.cloud = [] {
        return reply(R"({"by":"model","drafts":[],"fellBack":false,"limited":false,"chatId":"c1",)"
                     R"("reply":{"text":"Done","tasks":[]}})");
    };
    outcome = world.process();
    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(outcome.assistantChatId, QStringLiteral("c1"));

    // The cloud answer above plays no part now. With the cloud not chosen and no device model,
    // nothing can carry out the edit, so the notice offers both a retry and the models.
    world.complex = true;
    world.remote = false;
    outcome = world.process();
    EXPECT_TRUE(outcome.handled);
    ASSERT_TRUE(outcome.notice);
    EXPECT_TRUE(outcome.notice->retriesVoice);
    EXPECT_TRUE(outcome.notice->opensModels);
}

// The service's rules and its moderation stand back only for an edit of a
// task: a request about habits or goals they parsed comes back as drafts.
TEST_F(VoiceProcessingTest, OnlyAnEditIsHeldBackWhenTheServiceParsedWithoutItsModel)
{
    const struct {
        const char* name;
        bool module;
        bool handled;
    } cases[] = {{"an edit of a task", false, true}, {"a request about habits", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.complex = true;
        world.module = c.module;
        world.cloud = [] { return reply(R"({"by":"rules","drafts":[{"title":"Served","source":"s"}],)"
                                        R"("fellBack":false,"limited":false})"); };
        const VoiceProcessing::Outcome ruled = world.process();
        EXPECT_EQ(ruled.handled, c.handled);
        // A request held back must bring no drafts along, or the text would be both handled and
        // parsed.
        EXPECT_EQ(ruled.drafts.isEmpty(), c.handled);
        if (!c.handled) {
            // The title is Served and not Rules, so drafts the service has parsed are kept and not
            // parsed a second time.
            EXPECT_EQ(ruled.drafts.at(0).title, QStringLiteral("Served"));
            EXPECT_EQ(ruled.explanation, L10n::Voice::basicParse());
        }

        world.cloud = []() -> VoiceAssistantReply {
            throw ZazorClient::APIError(403, QStringLiteral("moderation_blocked"), QStringLiteral("no"));
        };
        const VoiceProcessing::Outcome blocked = world.process();
        EXPECT_EQ(blocked.moderation, ModerationFallback::blocked);
        EXPECT_EQ(blocked.handled, c.handled);
        // The refusal brings no drafts from the service, so the request about habits gets the
        // local rules' draft, while the edit gets none.
        EXPECT_EQ(blocked.drafts, c.handled ? QList<Draft>() : QList<Draft>{draft("Rules")});
    }
}

// Each request to a model is measured: a start as audio, then its answer or
// failure, named after the route chosen first. The rules and built-in
// answers send nothing, nor does the device used after a cloud failure.
TEST_F(VoiceProcessingTest, RequestsToAModelAreMeasured)
{
    QStringList events;
    // Each event becomes one line of name, phase, surface and mode. The input is added only when
    // present, which is why a start ends in audio and an answer does not.
    AppAnalytics::setRecorder([&](const QString& name, const QJsonObject& p) {
        QString line = name + u' ' + p.value("phase").toString() + u' ' + p.value("surface").toString() + u' '
                       + p.value("mode").toString();
        if (p.contains("input"))
            line += u' ' + p.value("input").toString();
        events.append(line);
    });
    const auto failing = [] () -> VoiceAssistantReply {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("no route"));
    };
    struct Case {
        const char* name;
        std::function<void(World&)> set;
        QStringList expected;
    };
    // In the second row the device's model is ready and takes over, yet the only events are the
    // start and failure of the remote request.
    const Case cases[] = {
        {"cloud answers", [](World&) {},
         {"ai:request start voice remote audio", "ai:request answer voice remote"}},
        {"cloud fails, device takes over", [&](World& w) { w.cloud = failing; w.model = true; },
         {"ai:request start voice remote audio", "ai:request failure voice remote"}},
        {"device answers", [](World& w) { w.remote = false; w.model = true; },
         {"ai:request start voice local audio", "ai:request answer voice local"}},
        {"rules", [](World& w) { w.remote = false; }, {}},
    };
    for (const Case& c : cases) {
        events.clear();
        World world;
        c.set(world);
        world.process();
        EXPECT_EQ(events, c.expected) << c.name;
    }
    events.clear();
    World help;
    EXPECT_TRUE(help.process("what can you do").handled);
    EXPECT_TRUE(events.isEmpty()) << "a built-in answer asks no model";
    // The recorder is process-wide and refers to the local events list, so it has to go before
    // this function returns.
    AppAnalytics::setRecorder({});
}

// The inbox worker that owns a processor goes away while the cloud or the
// device's model thinks: their late answers reach neither it nor its services.
TEST_F(VoiceProcessingTest, AnAnswerAfterTheProcessorWentAwayIsLeftForLater)
{
    struct Case {
        const char* name;
        bool remote, model;
        const char* asked;
    };
    for (const Case& row : {Case{"cloud fails", true, false, "cloud"}, Case{"model gives nothing", false, true, "device"}}) {
        SCOPED_TRACE(row.name);
        World world;
        world.remote = row.remote;
        world.model = row.model;
        world.cloud = []() -> VoiceAssistantReply { throw ZazorClient::NetworkError(NetworkFailure::timeout, QStringLiteral("late")); };
        world.device = std::nullopt;
        // Set before process() is called, because the callbacks look at gate only at the moment
        // they are asked.
        world.gate = SharedOutcome<bool>();
        auto processing = std::make_unique<VoiceProcessing>(world.services());
        // A QCoro task starts at once, so by the end of this line the route is recorded and the
        // coroutine is waiting at the gate.
        QCoro::Task<VoiceProcessing::Outcome> running = processing->process(QStringLiteral("buy milk"), std::nullopt, std::nullopt);
        // Destroys the processor and its callbacks while the task is suspended. Opening the gate
        // before this would let the answer arrive at a living processor and test nothing new.
        processing.reset();
        world.gate->resolve(true);
        const VoiceProcessing::Outcome outcome = runTask(std::move(running));
        // With the processor still alive the first row would go on to the rules and list cloud,
        // rules, as in the test of a cloud failure.
        EXPECT_EQ(world.asked, QStringList({row.asked})) << "no rules, no second route";
        EXPECT_TRUE(outcome.held) << "the capture stays in the inbox";
    }
}

// Rules stand in for a model: offline, they first say the model is
// missing. The service's drafts come trimmed, and one-letter ones go.
TEST_F(VoiceProcessingTest, RulesNameTheMissingModelOfflineAndCloudTitlesAreTrimmed)
{
    for (const bool network : {true, false}) {
        World world;
        world.network = network;
        // The model switch is off by default, so both rounds end in the rules and differ only in
        // the explanation: one text online, two joined by a line break offline.
        world.remote = false;
        const VoiceProcessing::Outcome outcome = world.process();
        EXPECT_EQ(outcome.mode, QStringLiteral("rules")) << network;
        EXPECT_EQ(outcome.explanation, network ? L10n::Voice::basicParse()
                                               : L10n::string("ai.offline.needModel") + u'\n' + L10n::Voice::basicParse())
            << network;
    }

    World world;
    // Titles are trimmed before their length is judged: " x " has three characters, but is dropped
    // for the single one that remains.
    world.cloud = [] {
        return reply(R"({"by":"model","drafts":[{"title":"  Call mum  ","source":"c"},{"title":" x ","source":"x"}],)"
                     R"("model":"gpt-x","fellBack":false,"limited":false})");
    };
    const VoiceProcessing::Outcome outcome = world.process();
    ASSERT_EQ(outcome.drafts.size(), 1);
    EXPECT_EQ(outcome.drafts.at(0).title, QStringLiteral("Call mum"));
}

// Drafts of the device's model name it, the active one when offline, the
// chosen one else; a model without a name names none.
TEST_F(VoiceProcessingTest, DeviceDraftsNameTheirModel)
{
    // The separator belongs to the badge, so the expected value is the name followed directly by
    // this string.
    const QString badge = QStringLiteral(" \u00B7 ") + L10n::string("ai.device.badge");
    for (const bool network : {true, false}) {
        World world;
        world.network = network;
        world.remote = false;
        world.model = true;
        world.deviceName = QStringLiteral("Tiny");
        EXPECT_EQ(world.process().byModel, (network ? QStringLiteral("Tiny") : QStringLiteral("Active Tiny")) + badge)
            << network;
    }
    World unnamed;
    unnamed.remote = false;
    unnamed.model = true;
    // Without a name there is no value at all, rather than a badge standing alone.
    EXPECT_FALSE(unnamed.process().byModel);
}

}  // namespace voice_processing_test
