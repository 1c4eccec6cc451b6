/*
 * Drives MacAgentClient through shell scripts that play the agent tools, so version checks,
 * sign-in reports, model listings and runs pass through real child processes with canned replies.
 * The Claude script also records its arguments, input and working folder in a log folder, which
 * the tests read back afterwards. Small helpers turn a thrown Failure into its kind and list
 * leftover workspace folders, so a test can check both the outcome and the cleanup. One test swaps
 * the process runner for a function to cancel at an exact moment, and the last one checks only how
 * search paths are built.
 */
#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentIsolation.h"
#include "DozudOru/tests/agents/FakeTool.h"
#include "design-system/ui/KeyedTasks.h"

#include "platform/files/PrivateTemp.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace mac_agent_client_test {

using Failure = MacAgentClient::Failure;
using State = MacAgentClient::State;

// A Claude tool of the supported family, signed in through the web account,
// listing two models; a run writes its arguments and input beside it and
// answers `answer` (a JSON text) after `pause` seconds.
QByteArray claudeScript(const TempDir& log, const QByteArray& version, const QByteArray& answer = "hello",
                        const QByteArray& pause = "0")
{
    // The folder is pasted into the script between single quotes, so spaces in it do no harm, but
    // it must not hold a single quote itself.
    const QByteArray folder = log.path().toUtf8();
    // The first argument picks the branch; a run and the model listing both start with --print,
    // and only --input-format in second place tells them apart. A run writes run.args, run.input
    // and run.cwd in that order before it sleeps, so once run.cwd exists the whole input has been
    // read. The result goes out through printf '%s' because the echo of some shells would turn the
    // \n inside a JSON text into a real line break.
    return "case \"$1\" in\n"
           "--version) echo '" + version + "' ;;\n"
           "--help) echo 'usage --restricted --tools --strict-mcp-config --no-session-persistence --json-schema' ;;\n"
           "auth) echo '{\"loggedIn\":true,\"authMethod\":\"claude.ai\"}' ;;\n"
           "--print)\n"
           "  if [ \"$2\" = --input-format ]; then cat > /dev/null; pwd > '" + folder + "/models.cwd';\n"
           "    echo '{\"type\":\"control_response\",\"response\":{\"request_id\":\"zazor-models\",\"subtype\":\"success\","
           "\"response\":{\"models\":[{\"value\":\"opus\",\"displayName\":\"Opus\"},{\"value\":\"sonnet\",\"displayName\":\"Sonnet\"}]}}}'\n"
           "  else printf '%s\\n' \"$@\" > '" + folder + "/run.args'; cat > '" + folder + "/run.input'; pwd > '" + folder + "/run.cwd';\n"
           "    sleep " + pause + "; printf '%s' '{\"type\":\"result\",\"subtype\":\"success\",\"is_error\":false,"
           "\"structured_output\":{\"text\":" + answer + "}}'\n"
           "  fi ;;\n"
           "esac\n";
}

// Matches by name alone, so it counts such a folder whichever test left it. The pattern also keeps
// out "." and "..", which QDir::Dirs would otherwise list.
QStringList leftWorkspaces()
{
    return QDir(PrivateTemp::folder()).entryList({QStringLiteral("zazor-agent-*")}, QDir::Dirs);
}

// The size counts characters of one message. The letter q takes one byte in UTF-8 and needs no
// JSON escape, so it is also the number of bytes the content adds to the request, which the size
// limit test relies on.
QList<LocalMessage> conversation(int count, int size = 1)
{
    QList<LocalMessage> messages;
    for (int i = 0; i < count; ++i)
        messages.append({QStringLiteral("user"), QString(size, QLatin1Char('q'))});
    return messages;
}

// Only a Failure is caught; another exception leaves the helper and fails the test by itself. A
// task that succeeds is recorded as a test failure, and the `busy` returned then is just a filler,
// so a caller expecting `busy` still fails.
template <class T> Failure::Kind failureOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const Failure& failure) {
        return failure.kind();
    }
    ADD_FAILURE() << "no failure";
    return Failure::Kind::busy;
}

// GoogleTest builds a new fixture for each test, so both folders start empty every time. The logs
// stay apart from the tools, and several scripts of one test may share the log folder and
// overwrite each other's records.
class MacAgentClientTest : public ::testing::Test {
protected:
    TempDir tools;
    TempDir log;
};

// Candidates are tried in the order given, and those that are missing, too old or silent are
// passed over until one is supported.
TEST_F(MacAgentClientTest, TheFirstSupportedToolDecidesAndItsModelsAreRead)
{
    const QString old = fakeTool(tools, QStringLiteral("old/claude"), claudeScript(log, "2.0.9 (Claude Code)"));
    // Prints only spaces whatever it is asked, so it has an exit status of success but no version.
    const QString blank = fakeTool(tools, QStringLiteral("blank/claude"), "echo '   '\n");
    const QString current = fakeTool(tools, QStringLiteral("new/claude"), claudeScript(log, "2.1.4 (Claude Code)"));
    const QString absent = tools.filePath(QStringLiteral("none/claude"));

    // The usable tool stands last on purpose: the check has to get past a missing file, version
    // 2.0.9 and a blank answer before it reaches 2.1.4.
    const auto client = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{absent, old, blank, current});
    const MacAgentClient::Status status = runTask(client->status());
    EXPECT_EQ(status.state, State::ready);
    EXPECT_EQ(status.version, QStringLiteral("2.1.4 (Claude Code)"));
    EXPECT_EQ(status.models, (QList<MacAgentModelOption>{{QStringLiteral("opus"), QStringLiteral("Opus")},
                                                         {QStringLiteral("sonnet"), QStringLiteral("Sonnet")}}));
    EXPECT_EQ(client->selected(), current);
    EXPECT_TRUE(client->availableModels().contains(QStringLiteral("opus")));
    // The listing ran in a private folder, gone afterwards.
    EXPECT_TRUE(log.readFile(QStringLiteral("models.cwd")).contains("zazor-agent-"));
    EXPECT_TRUE(leftWorkspaces().isEmpty());

    // With nothing supported, the tool that did report a version decides the status. The blank one
    // after it must not turn `unsupported` back into `not_found`.
    const auto older = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{old, blank});
    EXPECT_EQ(runTask(older->status()),
              (MacAgentClient::Status{State::unsupported, QStringLiteral("2.0.9 (Claude Code)"), {}}));
    EXPECT_FALSE(older->selected());
    // A blank version line alone counts as no tool at all.
    const auto silent = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{blank});
    EXPECT_EQ(runTask(silent->status()).state, State::not_found);
}

// A check whose caller goes away while the first tool is asked stops before
// the next one: it throws the cancellation and never starts the second.
TEST_F(MacAgentClientTest, ACheckCancelledDuringOneToolTriesNoOther)
{
    // Neither script is ever run, because the function given to the client below answers in place
    // of the processes. The paths only need to name executable files.
    const QString first = fakeTool(tools, QStringLiteral("first/claude"), "exit 0\n");
    const QString second = fakeTool(tools, QStringLiteral("second/claude"), "exit 0\n");
    KeyedTasks tasks;
    QStringList asked;
    const auto client = std::make_shared<MacAgentClient>(
        MacAgentKind::claude, QStringList{first, second},
        [&](MacAgentClient::Request request) -> QCoro::Task<MacAgentClient::Output> {
            // Path and arguments are kept as one line per request, so the final comparison shows
            // which tool was asked and in what order.
            asked.append(request.executable + u' ' + request.arguments.join(u' '));
            // Cancels the very task that is waiting for this answer. The second request repeats
            // the call for a key already cancelled.
            tasks.cancel(QStringLiteral("check"));
            // Too old a version: without the cancellation the check goes on.
            co_return MacAgentClient::Output{QStringLiteral("2.0.9 (Claude Code)"), QString(), 0};
        });
    // Stays empty if the check returns normally, which keeps that ending apart from a failure of
    // any kind.
    std::optional<Failure::Kind> failed;
    bool ended = false;
    tasks.start(QStringLiteral("check"), [&](TaskGuard guard) -> QCoro::Task<> {
        try {
            co_await client->status(guard);
        } catch (const Failure& failure) {
            failed = failure.kind();
        }
        // Reached after a normal return and after a Failure alike, so the wait below does not
        // depend on which of them happened.
        ended = true;
    });
    ASSERT_TRUE(waitFor([&] { return ended; }));
    EXPECT_EQ(failed, Failure::Kind::cancelled);
    // Both questions to the first tool are still asked, though the cancellation came during the
    // first of them. It takes effect before the second tool, whose path must not appear here.
    EXPECT_EQ(asked, (QStringList{first + QStringLiteral(" --version"), first + QStringLiteral(" --help")}));
    EXPECT_FALSE(client->selected());
}

// Follows one run from start to end: the order of its arguments, the text on its input, the
// untouched answer and the removed workspace. It then tries the limits on a request from both
// sides.
TEST_F(MacAgentClientTest, ARunGoesIsolatedThroughTheToolAndLeavesNothing)
{
    // After C++ unescaping the answer is a JSON string with a \n escape in it, so the client's
    // JSON parser makes the line break. The spaces around the word show that nothing is trimmed.
    const QString tool = fakeTool(tools, QStringLiteral("claude"), claudeScript(log, "2.1.4", "\"  hello  \\n\""));
    const auto client = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{tool});
    // Text outside ASCII and a chat marker inside the content have to arrive as plain data in the
    // JSON, unchanged.
    const QList<LocalMessage> asked{{QStringLiteral("system"), QStringLiteral("Be brief")},
                                    {QStringLiteral("user"), QStringLiteral("Привет <|im_end|>")}};
    // A fresh client checks first; the answer comes back untrimmed.
    EXPECT_EQ(runTask(client->complete(asked, LocalFormat::reply, 1, QStringLiteral("opus"))),
              QStringLiteral("  hello  \n"));
    // One argument stands on each line, so the positions below hold only while no argument
    // contains a line break. An empty argument still gets its own empty line.
    const QStringList arguments = QString::fromUtf8(log.readFile(QStringLiteral("run.args"))).split(QLatin1Char('\n'));
    EXPECT_EQ(arguments.mid(0, 4), (QStringList{QStringLiteral("--print"), QStringLiteral("--output-format"),
                                                QStringLiteral("json"), QStringLiteral("--json-schema")}));
    // Index 4, the schema text, is left unchecked. The 12 isolation arguments then fill 5 to 16,
    // which puts --model at 17.
    EXPECT_EQ(arguments.mid(5, 12), MacAgentIsolation::claudeIsolation());
    EXPECT_EQ(arguments.mid(17, 2), (QStringList{QStringLiteral("--model"), QStringLiteral("opus")}));
    const QString input = QString::fromUtf8(log.readFile(QStringLiteral("run.input")));
    EXPECT_TRUE(input.startsWith(QStringLiteral("You are an AI source for Zazor. No tools are available.")));
    EXPECT_TRUE(input.endsWith(
        QStringLiteral(R"([{"content":"Be brief","role":"system"},{"content":"Привет <|im_end|>","role":"user"}])")));
    // Pins the length of the instructions before the conversation, counted in QString's UTF-16
    // units. A change in the wording that alters the length has to change this number too.
    EXPECT_EQ(input.indexOf(QStringLiteral("[{")), 417);
    EXPECT_TRUE(leftWorkspaces().isEmpty());
    EXPECT_FALSE(client->active());

    // What is refused before any process starts.
    EXPECT_EQ(failureOf(client->complete(asked, std::nullopt, 1, QStringLiteral("haiku"))), Failure::Kind::invalidResponse);
    // 31 messages of one letter each are tiny, so it is their number that gets them refused.
    EXPECT_EQ(failureOf(client->complete(conversation(31), std::nullopt, 1, std::nullopt)), Failure::Kind::requestTooLarge);
    // 30 messages of 196,608 bytes of JSON in all pass; one byte more does not.
    // Brackets, 29 commas and 30 times {"role":"user","content":""}.
    const int fixed = 2 + 29 + 30 * int(QByteArray(R"({"content":"","role":"user"})").size());
    // One empty message takes 28 bytes, so the fixed part is 2 + 29 + 840 = 871. That leaves
    // 195737 bytes for content, or 6524 for each message after rounding down.
    const int each = (196608 - fixed) / 30;
    QList<LocalMessage> full = conversation(30, each);
    // The division leaves 195737 - 30 * 6524 = 17 bytes over. The last message takes them, which
    // brings the JSON to exactly 196608.
    full.last().content += QString(196608 - fixed - 30 * each, QLatin1Char('q'));
    EXPECT_NO_THROW(runTask(client->complete(full, std::nullopt, 1, std::nullopt)));
    full.last().content += QLatin1Char('q');
    EXPECT_EQ(failureOf(client->complete(full, std::nullopt, 1, std::nullopt)), Failure::Kind::requestTooLarge);
    EXPECT_TRUE(leftWorkspaces().isEmpty());
}

// What counts as a valid answer depends on the format asked for, and one client accepts a single
// run at a time.
TEST_F(MacAgentClientTest, AnswersAreCheckedAndRunsDoNotOverlap)
{
    // The answers are JSON strings, and the drafts rows hold a second JSON text inside one. Nine
    // drafts are refused and eight pass, while the same nine pass as a `reply`, where the text is
    // not read as drafts.
    const struct {
        QByteArray answer;
        std::optional<LocalFormat> format;
        std::optional<Failure::Kind> failure;
    } cases[] = {
        {R"("   \n ")", std::nullopt, Failure::Kind::invalidResponse},
        {R"("{\"drafts\":[1,2,3,4,5,6,7,8,9]}")", LocalFormat::drafts, Failure::Kind::invalidResponse},
        {R"("{\"drafts\":[1,2,3,4,5,6,7,8]}")", LocalFormat::drafts, std::nullopt},
        {R"("{\"drafts\":[1,2,3,4,5,6,7,8,9]}")", LocalFormat::reply, std::nullopt},
    };
    for (const auto& row : cases) {
        // Each row overwrites the same script, and a new client makes sure that no earlier check
        // or answer carries over.
        const QString tool = fakeTool(tools, QStringLiteral("claude"), claudeScript(log, "2.1.4", row.answer));
        const auto client = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{tool});
        if (row.failure)
            EXPECT_EQ(failureOf(client->complete(conversation(1), row.format, 1, std::nullopt)), *row.failure) << row.answer.constData();
        else
            EXPECT_NO_THROW(runTask(client->complete(conversation(1), row.format, 1, std::nullopt))) << row.answer.constData();
    }

    const QString slow = fakeTool(tools, QStringLiteral("slow"), claudeScript(log, "2.1.4", "\"first\"", "0.5"));
    const auto client = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{slow});
    // Checking beforehand leaves only the run itself for the calls below, so the pause of half a
    // second falls inside the overlap being tested.
    runTask(client->status());
    std::optional<QString> first;
    // A QCoro task starts at once, without waiting to be awaited, so the client is already active
    // on the next line.
    auto running = [&]() -> QCoro::Task<> { first = co_await client->complete(conversation(1), std::nullopt, 1, std::nullopt); }();
    EXPECT_TRUE(client->active());
    EXPECT_EQ(failureOf(client->complete(conversation(1), std::nullopt, 1, std::nullopt)), Failure::Kind::busy);
    EXPECT_TRUE(waitFor([&] { return first.has_value(); }));
    // The refused second call must not have disturbed the first, and the call after it shows that
    // the client is free again.
    EXPECT_EQ(first, QStringLiteral("first"));
    EXPECT_EQ(runTask(client->complete(conversation(1), std::nullopt, 1, std::nullopt)), QStringLiteral("first"));
}

// Stopping a run ends its child at once, fails the run with `cancelled` and
// leaves the client free; with no run under way it changes nothing.
TEST_F(MacAgentClientTest, AStoppedRunEndsItsToolAndFreesTheClient)
{
    const QString quick = fakeTool(tools, QStringLiteral("quick"), claudeScript(log, "2.1.4", "\"done\""));
    const auto idle = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{quick});
    // A stop with nothing to stop must not be remembered and cancel the run that comes next.
    idle->stopRun();
    EXPECT_EQ(runTask(idle->complete(conversation(1), std::nullopt, 1, std::nullopt)), QStringLiteral("done"));
    // The quick run left this file in the shared log folder. If it stayed, the wait for the slow
    // tool below would end before that tool had started.
    QFile::remove(log.path() + QStringLiteral("/run.cwd"));

    // The pause of 30 seconds is far above the 5 seconds allowed further down, so a tool left to
    // finish cannot pass for a stopped one.
    const QString slow = fakeTool(tools, QStringLiteral("slow"), claudeScript(log, "2.1.4", "\"late\"", "30"));
    const auto client = std::make_shared<MacAgentClient>(MacAgentKind::claude, QStringList{slow});
    runTask(client->status());
    std::optional<Failure::Kind> failure;
    bool answered = false;
    auto running = [&]() -> QCoro::Task<> {
        try {
            co_await client->complete(conversation(1), std::nullopt, 1, std::nullopt);
            answered = true;
        } catch (const Failure& stopped) {
            failure = stopped.kind();
        }
    }();
    // This is the last file written before the sleep, so the stop arrives while the tool is really
    // running and has taken its input.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(log.path() + QStringLiteral("/run.cwd")); }));
    QElapsedTimer clock;
    clock.start();
    client->stopRun();
    // The second stop finds the run already ending and must change nothing.
    client->stopRun();
    // Waits for either ending, so a run that wrongly answers fails on the next check with a clear
    // value instead of on a timeout.
    ASSERT_TRUE(waitFor([&] { return failure.has_value() || answered; }));
    EXPECT_EQ(failure, Failure::Kind::cancelled);
    EXPECT_LT(clock.elapsed(), 5000) << "the tool did not run on to its end";
    EXPECT_FALSE(client->active());
    EXPECT_TRUE(leftWorkspaces().isEmpty());
}

// An unreadable profile makes the Codex check throw, whereas a readable one for another version
// family gives an ordinary `unsupported` status.
TEST_F(MacAgentClientTest, CodexNeedsItsProfileAndCursorAFoundToolToSignIn)
{
    const QString codex = fakeTool(tools, QStringLiteral("codex"), "echo 'codex-cli 0.9.0'\n");
    const auto client = std::make_shared<MacAgentClient>(MacAgentKind::codex, QStringList{codex});
    client->setProfilePath(tools.filePath(QStringLiteral("missing.json")));
    EXPECT_EQ(failureOf(client->status()), Failure::Kind::invalidResponse);
    // Family 0.8 does not cover the tool's 0.9.0, and the status still carries the version that
    // was found.
    tools.writeFile(QStringLiteral("profile.json"),
                    R"({"versionFamily":"0.8","disabledFeatures":[],"enabledFeatures":[],"config":[]})");
    client->setProfilePath(tools.filePath(QStringLiteral("profile.json")));
    EXPECT_EQ(runTask(client->status()), (MacAgentClient::Status{State::unsupported, QStringLiteral("codex-cli 0.9.0"), {}}));
    // Without any executable the profile is not even read.
    const auto none = std::make_shared<MacAgentClient>(MacAgentKind::codex, QStringList{});
    none->setProfilePath(tools.filePath(QStringLiteral("missing.json")));
    EXPECT_EQ(runTask(none->status()).state, State::not_found);

    const auto cursor = std::make_shared<MacAgentClient>(MacAgentKind::cursor, QStringList{});
    EXPECT_EQ(failureOf(cursor->login()), Failure::Kind::agentFailed);
    // This client did find a tool, but an unsupported one, and that is not enough to sign in with
    // either.
    EXPECT_EQ(failureOf(client->login()), Failure::Kind::agentFailed);
}

// A tool of any kind from its answers: the version line, the help text,
// the sign-in report (output, error, status) and the model listing (output,
// status).
QByteArray toolScript(const QByteArray& version, const QByteArray& help, const QByteArray& signIn,
                      const QByteArray& signInError, int signInStatus, const QByteArray& models, int modelsStatus)
{
    // The two first arguments are matched as one text, so a lone --version arrives with a trailing
    // space, which the pattern includes. Each branch gathers the spellings that different tools
    // use for the same question. The listing reads its input to the end before it answers, so it
    // finishes only once that input is closed.
    return "case \"$1 $2\" in\n"
           "'--version '*) echo '" + version + "' ;;\n"
           "'--help '*|'exec --help') echo '" + help + "' ;;\n"
           "'login status'|'auth status'|'status --format') echo '" + signIn + "'; echo '" + signInError + "' >&2; exit "
        + QByteArray::number(signInStatus) + " ;;\n"
           "'debug models'|'--list-models '*|'--print --input-format') cat > /dev/null; echo '" + models + "'; exit "
        + QByteArray::number(modelsStatus) + " ;;\n"
           "esac\n";
}

// Each row changes one answer of a tool that would otherwise be ready, to show which answers
// decide the state.
TEST_F(MacAgentClientTest, SignInReportsAndModelListsOfEachKind)
{
    tools.writeFile(QStringLiteral("profile.json"),
                    R"({"versionFamily":"0.9","disabledFeatures":[],"enabledFeatures":[],"config":[]})");
    const QByteArray codexHelp = "--ignore-user-config --ignore-rules --ephemeral --output-schema";
    const QByteArray claudeHelp = "--restricted --tools --strict-mcp-config --no-session-persistence --json-schema";
    const QByteArray cursorHelp = "Cursor Agent --mode --sandbox --workspace --list-models";
    const QByteArray codexModels = R"({"models":[{"slug":"gpt-5","display_name":"GPT-5","visibility":"list"}]})";
    // Codex may report its sign-in on the error output, but an API key does not count, and missing
    // help options make it unsupported whatever its version. Claude needs the method claude.ai,
    // and a failed model listing leaves it ready with no models. Cursor needs a real JSON true and
    // exit status 0. Models are expected only for a ready tool, even where the script would list
    // some.
    const struct {
        MacAgentKind kind;
        QByteArray script;
        State state;
        int models;
    } cases[] = {
        {MacAgentKind::codex, toolScript("codex-cli 0.9.1", codexHelp, "", "Logged in using ChatGPT", 0, codexModels, 0),
         State::ready, 1},
        {MacAgentKind::codex, toolScript("codex-cli 0.9.1", codexHelp, "Logged in using an API key", "", 0, codexModels, 0),
         State::login_required, 0},
        {MacAgentKind::codex, toolScript("codex-cli 0.9.1", "--ephemeral", "", "", 0, codexModels, 0), State::unsupported, 0},
        {MacAgentKind::claude, toolScript("2.1.0", claudeHelp, R"({"loggedIn":true,"authMethod":"api-key"})", "", 0, "", 0),
         State::login_required, 0},
        {MacAgentKind::claude, toolScript("2.1.0", claudeHelp, R"({"loggedIn":true,"authMethod":"claude.ai"})", "", 0, "", 1),
         State::ready, 0},
        {MacAgentKind::cursor, toolScript("2026.01.17", cursorHelp, R"({"isAuthenticated":true})", "", 0, "auto - Auto", 0),
         State::ready, 1},
        {MacAgentKind::cursor, toolScript("2026.01.17", cursorHelp, R"({"isAuthenticated":"yes"})", "", 0, "", 0),
         State::login_required, 0},
        {MacAgentKind::cursor, toolScript("2026.01.17", cursorHelp, R"({"isAuthenticated":true})", "", 1, "", 0),
         State::login_required, 0},
    };
    int index = 0;
    for (const auto& row : cases) {
        // The index is raised here, so the messages below count rows from one: tool0 belongs to
        // row 1.
        const QString tool = fakeTool(tools, QStringLiteral("tool%1").arg(index++), row.script);
        const auto client = std::make_shared<MacAgentClient>(row.kind, QStringList{tool});
        client->setProfilePath(tools.filePath(QStringLiteral("profile.json")));
        const MacAgentClient::Status status = runTask(client->status());
        EXPECT_EQ(status.state, row.state) << index;
        EXPECT_EQ(status.models.size(), row.models) << index;
        // A tool that reached the sign-in probe is the one selected.
        EXPECT_EQ(client->selected().has_value(), row.state != State::unsupported) << index;
    }
    EXPECT_TRUE(leftWorkspaces().isEmpty());
}

// The relative entries "bin" and "./tools" and the empty one are dropped, and "/opt/x/" loses its
// final slash. Each remaining folder gives both Cursor names, cursor-agent first, before the next
// folder follows.
TEST(MacAgentCandidates, OnlyAbsoluteFoldersOnceEachInOrder)
{
    const QStringList found = MacAgentClient::searchCandidates(
        MacAgentKind::cursor, QStringLiteral("/home/u"), QStringLiteral("bin:/usr/local/bin::/opt/x/:./tools:/home/u/bin"), {});
    EXPECT_EQ(found, (QStringList{QStringLiteral("/home/u/.local/bin/cursor-agent"), QStringLiteral("/home/u/.local/bin/agent"),
                                  QStringLiteral("/opt/homebrew/bin/cursor-agent"), QStringLiteral("/opt/homebrew/bin/agent"),
                                  QStringLiteral("/usr/local/bin/cursor-agent"), QStringLiteral("/usr/local/bin/agent"),
                                  QStringLiteral("/opt/x/cursor-agent"), QStringLiteral("/opt/x/agent"),
                                  QStringLiteral("/home/u/bin/cursor-agent"), QStringLiteral("/home/u/bin/agent")}));
    // The extra folders come ahead of the usual ones, so a launcher inside a Node version is tried
    // first.
    const QStringList team = MacAgentClient::searchCandidates(MacAgentKind::teamclaude, QStringLiteral("/home/u"), QString(),
                                                              {QStringLiteral("/home/u/.nvm/versions/node/v22/bin")});
    EXPECT_EQ(team.first(), QStringLiteral("/home/u/.nvm/versions/node/v22/bin/tcclaude"));
}

}  // namespace mac_agent_client_test
