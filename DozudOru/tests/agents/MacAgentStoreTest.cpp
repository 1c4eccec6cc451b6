/*
 * Tests how the store picks an agent, keeps choices and consents in the settings, runs checks and
 * signs in, and how much context may be shared. Scripted clients take their answers from one table
 * and record each check in one list, so a test sets the table, runs the store and reads both. Most
 * tasks are run to their end before the next line. The cancelled check instead runs as a keyed
 * task that is ended from inside a client's call. A second store over the same settings shows what
 * was really written.
 */
#include "DozudOru/agents/MacAgentContext.h"
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/tests/agents/ScriptedAgentClient.h"

#include "l10n/engine/L10n.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace mac_agent_store_test {

// Each test builds its stores as locals, so they are gone before the table, the list and the
// settings they refer to. It also lets one test open several stores over the same settings.
class MacAgentStoreTest : public ::testing::Test {
protected:
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    QHash<MacAgentKind, MacAgentClient::Status> statuses;
    QList<MacAgentKind> checked;

    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    // The user id becomes part of the settings keys, as in "ai.claude.u1.enabled.version", which
    // keeps users apart in one file.
    std::unique_ptr<MacAgentStore> scripted(const QString& userId = QStringLiteral("u1"))
    {
        return std::make_unique<MacAgentStore>(userId, defaults, nullptr, [this](MacAgentKind kind) {
            return std::make_unique<ScriptedAgentClient>(kind, statuses, checked);
        });
    }
};

TEST_F(MacAgentStoreTest, WhereNoToolIsInstalledNoneIsFound)
{
    TempDir empty;
    // These are real clients, given one path in an empty folder, so whichever kind is asked finds
    // no executable there.
    MacAgentStore store(QStringLiteral("u1"), defaults, nullptr, [&](MacAgentKind kind) {
        return std::make_unique<MacAgentClient>(kind, QStringList{empty.filePath(QStringLiteral("codex"))});
    });
    store.setAgentConsent(true);
    runTask(store.check(true));
    for (const MacAgentKind kind : store.agentOptions()) {
        // A missing tool is an answer and not a failed check, so a status is stored. The ASSERT
        // guards the optional that the next line dereferences.
        ASSERT_TRUE(store.status(kind)) << toRaw(kind).toStdString();
        EXPECT_EQ(store.status(kind)->state, MacAgentClient::State::not_found);
    }
    EXPECT_FALSE(store.isReady());
    EXPECT_THROW(runTask(store.engine(MacAgentKind::codex)->complete({}, std::nullopt, 100, std::nullopt)),
                 MacAgentClient::Failure);
}

TEST_F(MacAgentStoreTest, TheProviderWordChoosesTheAgent)
{
    auto store = scripted();
    EXPECT_EQ(store->provider(), QStringLiteral("codex"));
    store->setClaudeConnection(MacAgentStore::ClaudeConnection::direct);
    // Both Claude kinds share the provider word "claude", so the word "teamclaude" changes agent()
    // but not what provider() returns. An unknown word falls back to codex and does not keep the
    // agent of the row before.
    const struct {
        const char* word;
        MacAgentKind agent;
        const char* provider;
    } cases[] = {{"claude", MacAgentKind::claude, "claude"},
                 {"cursor", MacAgentKind::cursor, "cursor"},
                 {"teamclaude", MacAgentKind::teamclaude, "claude"},
                 {"nonsense", MacAgentKind::codex, "codex"}};
    for (const auto& row : cases) {
        store->setProvider(QString::fromLatin1(row.word));
        EXPECT_EQ(store->agent(), row.agent) << row.word;
        EXPECT_EQ(store->provider(), QString::fromLatin1(row.provider)) << row.word;
    }
    // A change of connection moves a chosen Claude agent along, and only it.
    store->setProvider(QStringLiteral("claude"));
    store->setClaudeConnection(MacAgentStore::ClaudeConnection::teamclaude);
    EXPECT_EQ(store->agent(), MacAgentKind::teamclaude);
    // The settings store the exact kind, although provider() would return "claude" here.
    EXPECT_EQ(defaults.value("ai.agent.u1.provider"), QStringLiteral("teamclaude"));
    store->setAgent(MacAgentKind::codex);
    store->setClaudeConnection(MacAgentStore::ClaudeConnection::direct);
    EXPECT_EQ(store->agent(), MacAgentKind::codex);
}

TEST_F(MacAgentStoreTest, SigningInIsCursorsAloneAndChecksAfterwards)
{
    auto store = scripted();
    // With Codex chosen, login ends without a check, so nothing is recorded.
    runTask(store->login());
    EXPECT_TRUE(checked.isEmpty());
    EXPECT_FALSE(store->checking());

    // Has to be in the table before login, because the check that follows the sign-in reads it.
    statuses.insert(MacAgentKind::cursor, {MacAgentClient::State::ready, QStringLiteral("2026.1"), {}});
    store->setAgent(MacAgentKind::cursor);
    runTask(store->login());
    // The scripted sign-in fails (no executable was selected); the check
    // that follows finds the agent ready and clears the line.
    EXPECT_EQ(checked, QList<MacAgentKind>{MacAgentKind::cursor});
    EXPECT_EQ(store->problem(), std::nullopt);
    // No consent was given in this test, so being ready does not depend on it.
    EXPECT_TRUE(store->isReady());
}

TEST_F(MacAgentStoreTest, ChoicesAndConsentsAreKeptPerUser)
{
    {
        // The inner scope destroys this store, so the next one can know these choices only from
        // the settings.
        auto store = scripted();
        store->setClaudeConnection(MacAgentStore::ClaudeConnection::direct);
        // The setters below take no kind and act on the chosen agent, so the agent has to be set
        // first for them to land under "ai.claude".
        store->setAgent(MacAgentKind::claude);
        store->setAgentConsent(true);
        store->setContextConsent(true);
        store->setChosenModel(QStringLiteral("opus"));
    }
    EXPECT_EQ(defaults.value("ai.agent.u1.provider"), QStringLiteral("claude"));
    EXPECT_EQ(defaults.value("ai.claude.u1.enabled.version"), 1);
    EXPECT_TRUE(defaults.contains("ai.claude.u1.context.acceptedAt"));

    auto again = scripted();
    EXPECT_EQ(again->agent(), MacAgentKind::claude);
    EXPECT_TRUE(again->agentConsent());
    EXPECT_TRUE(again->contextConsent(MacAgentKind::claude));
    EXPECT_FALSE(again->consent(MacAgentKind::codex));
    EXPECT_EQ(again->model(MacAgentKind::claude), QStringLiteral("opus"));
    EXPECT_EQ(again->model(MacAgentKind::codex), std::nullopt);
    EXPECT_FALSE(scripted(QStringLiteral("u2"))->consent(MacAgentKind::claude));

    // Switching off removes the version; a switch without the version reads as off.
    again->setContextConsent(false);
    EXPECT_FALSE(defaults.contains("ai.claude.u1.context.version"));
    // Written straight to the settings: the switch is on, but its version is 2 where the store
    // itself writes 1. Such a consent counts as none.
    defaults.setValue("ai.cursor.u1.enabled", true);
    defaults.setValue("ai.cursor.u1.enabled.version", 2);
    EXPECT_FALSE(scripted()->consent(MacAgentKind::cursor));
}

TEST_F(MacAgentStoreTest, ChecksStatusesAndNamesModels)
{
    statuses.insert(MacAgentKind::codex, {MacAgentClient::State::ready, QStringLiteral("1.2"),
                                          {{QStringLiteral("gpt-5"), QStringLiteral("GPT-5")}}});
    auto store = scripted();
    store->setClaudeConnection(MacAgentStore::ClaudeConnection::teamclaude);
    // The connection decides which of the two Claude kinds is offered, and it keeps the same
    // middle place.
    EXPECT_EQ(store->agentOptions(),
              (QList<MacAgentKind>{MacAgentKind::codex, MacAgentKind::teamclaude, MacAgentKind::cursor}));

    // With false only the chosen agent is checked, which is Codex as nothing else was set.
    runTask(store->check(false));
    EXPECT_EQ(checked, QList<MacAgentKind>{MacAgentKind::codex});
    EXPECT_EQ(store->problem(), std::nullopt);
    EXPECT_TRUE(store->isModelAvailable(QStringLiteral("gpt-5"), MacAgentKind::codex));
    // Cursor has not been checked yet, but no model means the automatic choice, which needs no
    // list.
    EXPECT_TRUE(store->isModelAvailable(std::nullopt, MacAgentKind::cursor));
    EXPECT_FALSE(store->isModelAvailable(QStringLiteral("gpt-4"), MacAgentKind::codex));
    EXPECT_EQ(store->modelLabel(MacAgentKind::codex, QStringLiteral("gpt-5")), QStringLiteral("Codex · GPT-5"));
    // A model missing from the list is labelled with its bare id.
    EXPECT_EQ(store->modelLabel(MacAgentKind::codex, QStringLiteral("o3")), QStringLiteral("Codex · o3"));
    EXPECT_EQ(store->modelLabel(MacAgentKind::claude, std::nullopt), QStringLiteral("Claude Code · Automatic"));

    // All: the offered kinds and any other with its consent on; a failed
    // check of the chosen agent forgets its status and says so.
    checked.clear();
    // Consent goes to the chosen agent, so Claude is chosen just long enough to receive it. That
    // brings it into the check although TeamClaude is the kind on offer.
    store->setAgent(MacAgentKind::claude);
    store->setAgentConsent(true);
    store->setAgent(MacAgentKind::cursor);
    runTask(store->check(true));
    // Claude takes its place between Codex and TeamClaude and is not added at the end.
    EXPECT_EQ(checked, (QList<MacAgentKind>{MacAgentKind::codex, MacAgentKind::claude, MacAgentKind::teamclaude,
                                            MacAgentKind::cursor}));
    EXPECT_FALSE(store->status(MacAgentKind::cursor));
    // Both Claude kinds failed too, having no entry, but the problem line speaks for the chosen
    // agent, Cursor.
    EXPECT_EQ(store->problem(), L10n::string(QStringLiteral("ai.localAgent.disconnected")));
    EXPECT_FALSE(store->checking());
}

// A check tied to a task stops once the task is cancelled: the tool call
// under way is the last, its answer is dropped, the statuses gathered before
// it stay, and the store is free for the next check.
TEST_F(MacAgentStoreTest, ACancelledCheckStopsAfterTheCallUnderWay)
{
    const MacAgentClient::Status ready{MacAgentClient::State::ready, QStringLiteral("1.0"), {}};
    statuses.insert(MacAgentKind::codex, ready);
    statuses.insert(MacAgentKind::claude, ready);
    statuses.insert(MacAgentKind::cursor, ready);
    auto store = scripted();
    store->setAgent(MacAgentKind::claude);
    runTask(store->check(true));
    // The first check must leave a status for Claude, or the later test that it survives would
    // prove nothing.
    ASSERT_TRUE(store->status(MacAgentKind::claude));

    // Claude's tool now fails, and the task ends while it is being asked.
    statuses.remove(MacAgentKind::claude);
    checked.clear();
    KeyedTasks tasks;
    // The engine is the client made by the factory, so the cast reaches its hook.
    auto* claude = dynamic_cast<ScriptedAgentClient*>(store->engine(MacAgentKind::claude));
    ASSERT_NE(claude, nullptr);
    // Runs inside Claude's check just before it throws, so the task is already cancelled when the
    // failure reaches the store.
    claude->whileChecking = [&tasks] { tasks.cancel(QStringLiteral("check")); };
    // The guard belongs to the task named "check", and passing it on is what lets the store notice
    // the cancel. The store is declared before tasks and so outlives them.
    tasks.start(QStringLiteral("check"), [&store](TaskGuard guard) -> QCoro::Task<> {
        co_await store->check(true, guard);
    });
    // Also shows that a cancelled check clears the checking mark, without which the store would
    // stay busy.
    ASSERT_TRUE(waitFor([&] { return !store->checking(); }));
    EXPECT_EQ(checked, (QList<MacAgentKind>{MacAgentKind::codex, MacAgentKind::claude})) << "cursor is not asked";
    EXPECT_TRUE(store->status(MacAgentKind::claude)) << "the dropped failure removes nothing";
    EXPECT_EQ(store->problem(), std::nullopt);

    // Without a guard the same check runs to its end.
    claude->whileChecking = nullptr;
    checked.clear();
    runTask(store->check(true));
    EXPECT_EQ(checked, (QList<MacAgentKind>{MacAgentKind::codex, MacAgentKind::claude, MacAgentKind::cursor}));
    // The same failure now counts: it removes the status that the cancelled run had left alone,
    // and the problem is set.
    EXPECT_FALSE(store->status(MacAgentKind::claude));
    EXPECT_EQ(store->problem(), L10n::string(QStringLiteral("ai.localAgent.disconnected")));
}

// Builds 120 places, tasks and modules, so that both the limit of 100 and the link to a kept place
// come into play. The places kept are the first hundred, s0 to s99.
TEST(MacAgentContext, SharesNothingWithoutLeaveAndAtMostAHundredOfEach)
{
    LocalAssistant::Context full;
    QList<Item> tasks;
    QList<LocalModules::Entity> modules;
    for (int i = 0; i < 120; ++i) {
        const QString space = QStringLiteral("s%1").arg(i);
        full.places.append(LocalAssistant::Context::Place{space, space, {}});
        Item item;
        item.id = QStringLiteral("i%1").arg(i);
        // Every tenth task sits in s110, which is cut off, and the others in s1. That leaves 108
        // tasks with a kept place, still more than the limit.
        item.spaceId = i % 10 == 0 ? QStringLiteral("s110") : QStringLiteral("s1");
        tasks.append(item);
        // The first ten modules sit in s115, which is cut off, and each of the others in the place
        // with its own number.
        modules.append(LocalModules::Entity{QStringLiteral("g%1").arg(i), QStringLiteral("goal"), i < 10 ? QStringLiteral("s115") : space,
                        QStringLiteral("Goal"), true});
    }
    full.tasks = tasks;
    full.modules = modules;

    const LocalAssistant::Context none = MacAgentContext::prepare(full, false);
    EXPECT_TRUE(none.places.isEmpty());
    // Without leave, tasks and modules are absent altogether, not empty lists.
    EXPECT_EQ(none.tasks, std::nullopt);
    EXPECT_EQ(none.modules, std::nullopt);

    const LocalAssistant::Context shared = MacAgentContext::prepare(full, true);
    EXPECT_EQ(shared.places.size(), 100);
    // Tasks and modules of the places kept only, at most 100 of each.
    ASSERT_EQ(shared.tasks->size(), 100);
    // i0 belongs to the dropped s110, so i1 comes first. Filtering goes before cutting: cutting to
    // 100 first would leave only 90 tasks.
    EXPECT_EQ(shared.tasks->first().id, QStringLiteral("i1"));
    // g0 to g9 go with s115 and g100 to g119 with their own dropped places, which leaves g10 to
    // g99, 90 in all and under the limit.
    EXPECT_EQ(shared.modules->size(), 90);
    EXPECT_EQ(shared.modules->first().id, QStringLiteral("g10"));
}

}  // namespace mac_agent_store_test
