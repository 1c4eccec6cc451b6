/*
 * Checks the parts that keep an agent run apart from the user's own setup: the argument lists, the
 * Cursor configuration and permission files, the search through Node versions and the check of the
 * TeamClaude package. Most of it compares returned lists or files written in a temporary folder,
 * with no agent started. The TeamClaude test also puts loopback servers in the place of the local
 * service and feeds them replies in the order they should be asked for.
 */
#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentIsolation.h"
#include "DozudOru/tests/agents/FakeTool.h"

#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

namespace mac_agent_isolation_test {

using Failure = MacAgentClient::Failure;

// The order of arguments matters as much as their presence, so whole stretches are compared rather
// than single options.
TEST(MacAgentIsolation, CommandLinesOfRuns)
{
    const CodexProfile profile{QStringLiteral("0.8"), {QStringLiteral("web")}, {}, {QStringLiteral("a=1"), QStringLiteral("b=2")}};
    // The first argument tells withModel that the list ends in "-", which has to stay last. The
    // model therefore goes in before it, while the Claude list below simply gets it at the end.
    const QStringList codex = MacAgentIsolation::withModel(
        true, MacAgentIsolation::codexRunArguments(QStringLiteral("/w"), QStringLiteral("/w/answer.json"), profile),
        QStringLiteral("gpt-5"));
    // The comparison starts at -C, so options between "exec" and -C can change without touching
    // this test.
    const qsizetype folder = codex.indexOf(QStringLiteral("-C"));
    EXPECT_EQ(codex.mid(folder, 13),
              (QStringList{QStringLiteral("-C"), QStringLiteral("/w"), QStringLiteral("-c"), QStringLiteral("a=1"),
                           QStringLiteral("-c"), QStringLiteral("b=2"), QStringLiteral("--disable"), QStringLiteral("web"),
                           QStringLiteral("--output-schema"), QStringLiteral("/w/answer.json"), QStringLiteral("--model"),
                           QStringLiteral("gpt-5"), QStringLiteral("-")}));
    EXPECT_EQ(codex.first(), QStringLiteral("exec"));

    const QStringList claude = MacAgentIsolation::withModel(false, MacAgentIsolation::claudeRunArguments(QStringLiteral("{}")),
                                                            QStringLiteral("opus"));
    // Five arguments up to the schema, twelve for isolation and two for the model.
    EXPECT_EQ(claude.size(), 5 + 12 + 2);
    // The third isolation argument is an empty one (5 + 2 = index 7). Dropping it would shift
    // everything after it, and the option before it would take the next argument as its value.
    EXPECT_EQ(claude.at(7), QString());
    EXPECT_EQ(claude.mid(17), (QStringList{QStringLiteral("--model"), QStringLiteral("opus")}));
    EXPECT_EQ(MacAgentIsolation::cursorRunArguments(QStringLiteral("/w")).last(), QStringLiteral("/w"));
    // Pins the request's length in bytes, so an edit that alters the length shows up here.
    EXPECT_EQ(MacAgentIsolation::claudeControlRequest().toUtf8().size(), 90);
}

TEST(MacAgentIsolation, CursorConfigurationIsWrittenOnceAndNeverRewritten)
{
    TempDir home;
    const QString folder = home.filePath(QStringLiteral("ZazorAgentic/Cursor"));
    // Neither folder of this path exists yet, so the call has to create both before it can write
    // the file.
    MacAgentIsolation::ensureCursorConfig(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("cli-config.json"));
    const QJsonObject config = QJsonDocument::fromJson(home.readFile(QStringLiteral("ZazorAgentic/Cursor/cli-config.json"))).object();
    EXPECT_EQ(config.value(QLatin1String("approvalMode")).toString(), QStringLiteral("allowlist"));
    EXPECT_EQ(config.value(QLatin1String("permissions")).toObject().value(QLatin1String("deny")).toArray().size(), 9);
    // The user's alone: nothing for the group or others.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0fff, QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The mask removes Qt's separate owner bits, which repeat the user's, and keeps those of user,
    // group and others. A folder also needs the execute bit, or its owner could not enter it.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0fff,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);

    // The user's edits stay.
    home.writeFile(QStringLiteral("ZazorAgentic/Cursor/cli-config.json"), "{\"edited\":true}");
    MacAgentIsolation::ensureCursorConfig(folder);
    EXPECT_EQ(home.readFile(QStringLiteral("ZazorAgentic/Cursor/cli-config.json")), "{\"edited\":true}");

    // A run's own permission file replaces one left behind.
    home.writeFile(QStringLiteral("run/.cursor/cli.json"), "old");
    // Unlike the configuration above, this file is written anew every time, so rules from an
    // earlier run cannot stay in force.
    MacAgentIsolation::writeWorkspacePermissions(home.filePath(QStringLiteral("run")));
    EXPECT_TRUE(home.readFile(QStringLiteral("run/.cursor/cli.json")).startsWith("{\"permissions\""));
}

// Versions are compared as numbers: sorted as text, v9.0.0 would come before v22.3.0.
TEST(MacAgentIsolation, NodeVersionsAreSearchedNewestFirst)
{
    TempDir home;
    for (const char* version : {"v9.0.0", "v20.11.1", "v22.3.0"})
        home.writeFile(QStringLiteral(".nvm/versions/node/%1/bin/.keep").arg(QLatin1String(version)), {});
    const QStringList folders = MacAgentIsolation::nodeVersionFolders(home.path());
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(folders.size(), 3) << folders.join(u' ').toStdString();
    EXPECT_TRUE(folders.at(0).endsWith(QStringLiteral("v22.3.0/bin"))) << folders.join(u' ').toStdString();
    EXPECT_TRUE(folders.at(2).endsWith(QStringLiteral("v9.0.0/bin")));

    EXPECT_FALSE(MacAgentIsolation::teamClaudeInstalled(home.path()));
    // The launcher goes into the middle version, so looking only in the newest folder would miss
    // it.
    fakeTool(home, QStringLiteral(".nvm/versions/node/v20.11.1/bin/tcclaude"), "exit 0\n");
    EXPECT_TRUE(MacAgentIsolation::teamClaudeInstalled(home.path()));
}

// Names a folder listing can hold: digits of other scripts, numbers longer
// than any integer, leading zeros, characters on both sides of the digits.
// std::sort needs a strict weak order over all of them.
TEST(MacAgentIsolation, VersionOrderIsAStrictWeakOrder)
{
    const QStringList names{QStringLiteral("v0"), QStringLiteral("v:"), QStringLiteral("v\u0669"),
                            QStringLiteral("v1\u0669"), QStringLiteral("v01"), QStringLiteral("v1"),
                            QStringLiteral("v10"), QStringLiteral("v9"), QStringLiteral("v/"),
                            QStringLiteral("v99999999999999999999999"), QStringLiteral("v18446744073709551616"),
                            QStringLiteral("v"), QStringLiteral("v1.2"), QStringLiteral("v1a")};
    const auto after = &MacAgentIsolation::versionAfter;
    // Two names are equivalent when neither comes after the other, even if their texts differ, as
    // with v01 and v1.
    const auto same = [after](const QString& a, const QString& b) { return !after(a, b) && !after(b, a); };
    // All 14 * 14 * 14 = 2744 triples are tried. A name must not come after itself, no two may
    // each come after the other, and both the order and the equivalence must carry over from a to
    // c. Without these rules std::sort has undefined behaviour.
    for (const QString& a : names) {
        EXPECT_FALSE(after(a, a)) << a.toStdString();
        for (const QString& b : names) {
            EXPECT_FALSE(after(a, b) && after(b, a)) << a.toStdString() << " " << b.toStdString();
            for (const QString& c : names) {
                const std::string trio = (a + u' ' + b + u' ' + c).toStdString();
                if (after(a, b) && after(b, c)) {
                    EXPECT_TRUE(after(a, c)) << trio;
                }
                if (same(a, b) && same(b, c)) {
                    EXPECT_TRUE(same(a, c)) << trio;
                }
            }
        }
    }
    // Neither number fits in 64 bits, so a plain conversion to an integer could not tell which is
    // larger.
    EXPECT_TRUE(after(QStringLiteral("v99999999999999999999999"), QStringLiteral("v18446744073709551616")));
    EXPECT_TRUE(after(QStringLiteral("v10"), QStringLiteral("v9")));
    EXPECT_TRUE(same(QStringLiteral("v01"), QStringLiteral("v1")));
}

// The package is recognised by the name in its package.json, found in the folder above the
// launcher's bin, and a service that is running must have the same version.
TEST(MacAgentIsolation, TeamClaudeIsItsOwnPackageAndItsServiceItsVersion)
{
    TempDir package;
    const QString launcher = fakeTool(package, QStringLiteral("bin/tcclaude"), "exit 0\n");
    // Nothing listens on these ports: the check passes on the package alone.
    QTcpServer closed;
    // With no port given the system picks a free one. Closing the server again leaves a port
    // number where a connection finds nobody.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 unused = closed.serverPort();
    closed.close();

    package.writeFile(QStringLiteral("package.json"), R"({"name":"other","version":"1.5.0"})");
    // The version is the same as in the accepted package below, so the name alone causes the
    // refusal.
    EXPECT_THROW(runTask(MacAgentIsolation::checkTeamClaude(launcher, {unused})), Failure);
    package.writeFile(QStringLiteral("package.json"), R"({"name":"teamclaude-client","version":"1.5.0"})");
    EXPECT_NO_THROW(runTask(MacAgentIsolation::checkTeamClaude(launcher, {unused})));
    EXPECT_THROW(runTask(MacAgentIsolation::checkTeamClaude(package.filePath(QStringLiteral("nowhere/tcclaude")), {unused})),
                 std::runtime_error);

    // A service without a real process is passed over; the next one that
    // answers decides, and the ports after it are not asked.
    using Response = LoopbackServer::Response;
    LoopbackServer stale;
    LoopbackServer running;
    LoopbackServer later;
    // Version 1.4.0 would fail the check if this reply counted, but a pid of 0 takes it out of the
    // decision.
    stale.enqueue(Response::json(200, R"({"pid":0,"version":"1.4.0"})"));
    running.enqueue(Response::json(200, R"({"pid":4242,"version":"1.5.0"})"));
    EXPECT_NO_THROW(runTask(MacAgentIsolation::checkTeamClaude(launcher, {unused, stale.port(), running.port(), later.port()})));
    EXPECT_EQ(later.requests().size(), 0);
    EXPECT_EQ(running.requests().first().path(), QStringLiteral("/_tc/health"));
    // One still running from another version of the package fails it.
    running.enqueue(Response::json(503, R"({"pid":4242,"version":"1.4.0"})"));
    // The reply comes with status 503 and still counts, because its body names a live process:
    // 1.4.0 against the package's 1.5.0 is a mismatch.
    EXPECT_THROW(runTask(MacAgentIsolation::checkTeamClaude(launcher, {running.port()})), Failure);
}

}  // namespace mac_agent_isolation_test
