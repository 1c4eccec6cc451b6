/*
 * Builds the command lines, settings files and folder lists with which the coding agents are found
 * and run with few rights, and checks a launcher against the service it talks to. The argument
 * builders are pure and leave starting the process to their caller; the model and run lists for
 * claude share one set of isolation options, and both cursor settings files share one permission
 * block. File trouble surfaces as std::runtime_error, while a launcher that does not match raises
 * MacAgentClient::Failure. The folder lists run from the newest Node version down, then the fixed
 * program folders.
 */
#include "DozudOru/agents/MacAgentIsolation.h"

#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/app/DozudOruApp.h"
#include "platform/async/SharedOutcome.h"
#include "platform/files/WholeFile.h"
#include "platform/network/HttpTransport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace mac_agent_isolation {

// Applies to each port on its own. Ports are asked one after another, so three silent ones hold
// the check for about 2.1 seconds.
constexpr std::chrono::milliseconds healthTimeout{700};

// Waits for the end of `exchange`, resuming from the loop: the waiter goes
// on to delete the exchange, which it may not do within the exchange's own
// report.
QCoro::Task<> ended(HttpExchange* exchange)
{
    SharedOutcome<bool> end;
    exchange->events.finished = [exchange, end] {
        // The exchange is the context object of the queued call, so Qt drops the call if the
        // exchange is destroyed before the loop gets to it.
        QMetaObject::invokeMethod(exchange, [end]() mutable { end.resolve(true); }, Qt::QueuedConnection);
    };
    co_await end;
}

// One source for the global and the workspace settings, so the two files cannot drift apart:
// nothing is allowed outright, and the deny list is spelled out.
QJsonObject permissions()
{
    return QJsonObject{{QStringLiteral("allow"), QJsonArray()},
                       {QStringLiteral("deny"), QJsonArray::fromStringList(MacAgentIsolation::cursorDenyList())}};
}

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// Creates `path` with `bytes`, readable by the user alone; an existing file
// is an error, never overwritten.
void createNew(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the existence test and the creation one step, and O_CLOEXEC keeps the
    // descriptor out of programs this process starts.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(QStringLiteral("cannot create ") + path);
    // A short write counts as a failure too. The result is only judged after close, so the
    // descriptor is released on every path.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    const bool closed = ::close(fd) == 0;
    // The umask can take bits away from the mode given to open; chmod sets exactly 0600 whatever
    // the umask is.
    if (!written || !closed || ::chmod(name.constData(), 0600) != 0)
        fail(QStringLiteral("cannot write ") + path);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The end of the run of ASCII digits that starts at `from`.
qsizetype digitsEnd(const QString& text, qsizetype from)
{
    // Returns `from` itself when no digit stands there, and stops at the end of the text.
    while (from < text.size() && isAsciiDigit(text.at(from)))
        ++from;
    return from;
}

// Compares two runs of ASCII digits by the numbers they write, however long:
// leading zeros left out, then the longer number is the larger, then digit
// by digit.
int compareNumbers(QStringView a, QStringView b)
{
    // The last digit is always kept: "007" becomes "7", and "000" becomes "0", which then equals a
    // plain "0".
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    // Without leading zeros the length decides, so "10" beats "9" and no conversion to an integer
    // can overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace mac_agent_isolation

namespace MacAgentIsolation {

// True when `a` is the newer name, so sorting with it puts the newest first. For "v18.1.0" and
// "v9.2.0" the "v" matches, then 18 is compared with 9 as a whole number and the answer is true;
// plain text order would put "v9.2.0" ahead.
bool versionAfter(const QString& a, const QString& b)
{
    using namespace mac_agent_isolation;
    // Only ASCII digits make numbers; any other character, digits of other
    // scripts too, is compared as itself. A run of digits lies between the
    // characters below '0' and those above '9', so the order is a strict
    // weak one whatever the names hold.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a.at(i)) && isAsciiDigit(b.at(j))) {
            const qsizetype endA = digitsEnd(a, i);
            const qsizetype endB = digitsEnd(b, j);
            if (const int order = compareNumbers(QStringView(a).sliced(i, endA - i), QStringView(b).sliced(j, endB - j)))
                return order > 0;
            // Equal numbers may differ in length, as "01" and "1" do, so each side moves on by its
            // own run.
            i = endA;
            j = endB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) > b.at(j);
        ++i;
        ++j;
    }
    // One name has run out here, and the one with text left is the later: "v20.1" comes after
    // "v20". Names that end together give false both ways, as std::sort requires of equals.
    return a.size() - i > b.size() - j;
}

const QStringList& claudeIsolation()
{
    // Each option and its value are separate entries, so a value must stay directly behind its
    // option. The list joins both the model query and the real run; a change here affects both.
    static const QStringList arguments{
        QStringLiteral("--restricted"),
        QStringLiteral("--tools"),
        QString(),
        QStringLiteral("--disable-slash-commands"),
        QStringLiteral("--no-session-persistence"),
        QStringLiteral("--permission-prompts"),
        QStringLiteral("none"),
        QStringLiteral("--strict-mcp-config"),
        QStringLiteral("--mcp-config"),
        QStringLiteral(R"({"mcpServers":{}})"),
        QStringLiteral("--settings"),
        QStringLiteral(R"({"disableAllHooks":true,"autoMemoryEnabled":false,"enableAllProjectMcpServers":false})")};
    return arguments;
}

const QStringList& cursorDenyList()
{
    static const QStringList deny{QStringLiteral("Shell(*)"),   QStringLiteral("Read(*)"),
                                  QStringLiteral("Read(**)"),   QStringLiteral("Read(/**)"),
                                  QStringLiteral("Write(*)"),   QStringLiteral("Write(**)"),
                                  QStringLiteral("Write(/**)"), QStringLiteral("WebFetch(*)"),
                                  QStringLiteral("Mcp(*:*)")};
    return deny;
}

QStringList codexModelArguments()
{
    return {QStringLiteral("debug"), QStringLiteral("models")};
}

QStringList claudeModelArguments()
{
    return QStringList{QStringLiteral("--print"),         QStringLiteral("--input-format"),
                       QStringLiteral("stream-json"),     QStringLiteral("--output-format"),
                       QStringLiteral("stream-json"),     QStringLiteral("--verbose")}
        + claudeIsolation();
}

QStringList cursorModelArguments()
{
    return {QStringLiteral("--list-models")};
}

QString claudeControlRequest()
{
    // The message is one line of JSON, and the newline ends it for a reader that takes its input
    // line by line.
    return QStringLiteral(R"({"type":"control_request","request_id":"zazor-models","request":{"subtype":"initialize"}})")
        + QLatin1Char('\n');
}

QStringList codexRunArguments(const QString& workspace, const QString& schemaFile, const CodexProfile& profile)
{
    QStringList arguments{QStringLiteral("exec"),
                          QStringLiteral("--ignore-user-config"),
                          QStringLiteral("--ignore-rules"),
                          QStringLiteral("--ephemeral"),
                          QStringLiteral("--skip-git-repo-check"),
                          QStringLiteral("--sandbox"),
                          QStringLiteral("read-only"),
                          QStringLiteral("--json"),
                          QStringLiteral("--color"),
                          QStringLiteral("never"),
                          QStringLiteral("-C"),
                          workspace};
    // The flag is repeated for each entry, because every -c, --disable and --enable takes a single
    // value.
    for (const QString& entry : profile.config)
        arguments << QStringLiteral("-c") << entry;
    for (const QString& feature : profile.disabledFeatures)
        arguments << QStringLiteral("--disable") << feature;
    for (const QString& feature : profile.enabledFeatures)
        arguments << QStringLiteral("--enable") << feature;
    // The "-" must stay the final argument: withModel counts on it when it inserts the model.
    arguments << QStringLiteral("--output-schema") << schemaFile << QStringLiteral("-");
    return arguments;
}

QStringList claudeRunArguments(const QString& schemaJson)
{
    // The schema travels as JSON text in the argument itself, whereas codexRunArguments passes the
    // path of a file.
    return QStringList{QStringLiteral("--print"), QStringLiteral("--output-format"), QStringLiteral("json"),
                       QStringLiteral("--json-schema"), schemaJson}
        + claudeIsolation();
}

QStringList cursorRunArguments(const QString& workspace)
{
    return {QStringLiteral("--print"),    QStringLiteral("--mode"),    QStringLiteral("ask"),
            QStringLiteral("--output-format"), QStringLiteral("json"), QStringLiteral("--sandbox"),
            QStringLiteral("enabled"),    QStringLiteral("--trust"),   QStringLiteral("--workspace"),
            workspace};
}

QStringList withModel(bool codex, QStringList arguments, const std::optional<QString>& model)
{
    if (!model)
        return arguments;
    // The codex tool reads its prompt from the final "-", which stays last.
    const qsizetype at = codex && !arguments.isEmpty() ? arguments.size() - 1 : arguments.size();
    // With codex, three arguments ending in "-" give position 2, so the result ends in --model,
    // the name, "-". For the others the pair goes at the end.
    arguments.insert(at, QStringLiteral("--model"));
    arguments.insert(at + 1, *model);
    return arguments;
}

QString cursorConfigFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("ZazorAgentic/Cursor"));
}

QString ensureCursorConfig(const QString& folder)
{
    // mkpath also succeeds for a folder that is already there, so its mode is set back to
    // owner-only on each call.
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        mac_agent_isolation::fail(QStringLiteral("cannot make ") + folder);
    const QString file = QDir(folder).filePath(QStringLiteral("cli-config.json"));
    // An existing file is kept as it stands, with any changes made to it; new defaults below reach
    // only folders that lack the file.
    if (QFileInfo::exists(file))
        return folder;
    const QJsonObject config{
        {QStringLiteral("version"), 1},
        {QStringLiteral("editor"), QJsonObject{{QStringLiteral("vimMode"), false}}},
        {QStringLiteral("permissions"), mac_agent_isolation::permissions()},
        {QStringLiteral("approvalMode"), QStringLiteral("allowlist")},
        {QStringLiteral("sandbox"),
         QJsonObject{{QStringLiteral("mode"), QStringLiteral("enabled")},
                     {QStringLiteral("readBoundary"), QStringLiteral("workspace")}}},
        {QStringLiteral("notifications"), false}};
    // If the file appears after the check above, this throws and does not overwrite it.
    mac_agent_isolation::createNew(file, QJsonDocument(config).toJson(QJsonDocument::Compact));
    return folder;
}

void writeWorkspacePermissions(const QString& workspace)
{
    const QString folder = QDir(workspace).filePath(QStringLiteral(".cursor"));
    if (!QDir().mkpath(folder))
        mac_agent_isolation::fail(QStringLiteral("cannot make ") + folder);
    const QString path = QDir(folder).filePath(QStringLiteral("cli.json"));
    // Unlike the global file, this one is written anew on each call, so the workspace carries the
    // current deny list.
    WholeFile file(path, WholeFile::Access::asReplaced);
    const QJsonObject body{{QStringLiteral("permissions"), mac_agent_isolation::permissions()}};
    if (!file.open() || !file.write(QJsonDocument(body).toJson(QJsonDocument::Compact)) || !file.commit())
        mac_agent_isolation::fail(QStringLiteral("cannot write ") + path);
}

QStringList userFolders(const QString& home)
{
    return {QDir(home).filePath(QStringLiteral(".local/bin")), QStringLiteral("/opt/homebrew/bin"),
            QStringLiteral("/usr/local/bin")};
}

QStringList nodeVersionFolders(const QString& home)
{
    // A missing folder yields an empty list, so a home without nvm simply adds no folders.
    QStringList versions = QDir(QDir(home).filePath(QStringLiteral(".nvm/versions/node")))
                               .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), versionAfter);
    QStringList folders;
    for (const QString& version : versions)
        folders.append(QDir(home).filePath(QStringLiteral(".nvm/versions/node/") + version + QStringLiteral("/bin")));
    return folders;
}

bool teamClaudeInstalled(const QString& home)
{
    // An empty `home` stands for the current user's home folder.
    const QString user = home.isEmpty() ? QDir::homePath() : home;
    const QStringList folders = nodeVersionFolders(user) + userFolders(user);
    return std::any_of(folders.cbegin(), folders.cend(), [](const QString& folder) {
        const QFileInfo launcher(QDir(folder).filePath(QStringLiteral("tcclaude")));
        return launcher.isFile() && launcher.isExecutable();
    });
}

// The parameters are taken by value because the coroutine suspends while it waits, and references
// could outlive the caller's objects. It returns normally when the versions agree and also when no
// port gives a usable answer, so a service that is not running is no error.
QCoro::Task<> checkTeamClaude(QString executable, QList<quint16> ports)
{
    using Failure = MacAgentClient::Failure;
    // The launcher lies in the package's bin folder.
    const QString package =
        QDir::cleanPath(QFileInfo(QFileInfo(executable).canonicalFilePath()).absolutePath() + QStringLiteral("/../package.json"));
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly))
        mac_agent_isolation::fail(QStringLiteral("cannot read ") + file.fileName());
    // Text that is not a JSON object gives an empty object, which then fails the name test below.
    const QJsonObject about = QJsonDocument::fromJson(file.readAll()).object();
    if (about.value(QLatin1String("name")).toString() != QLatin1String("teamclaude-client")
        || !about.value(QLatin1String("version")).isString())
        throw Failure(Failure::Kind::agentFailed);
    const QString version = about.value(QLatin1String("version")).toString();

    const std::unique_ptr<HttpTransport> network(DozudOruApp::makeNetworkTransport(nullptr));
    for (const quint16 port : ports) {
        HttpRequest request;
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/_tc/health").arg(port));
        request.timeout = mac_agent_isolation::healthTimeout;
        // Owned per round, so each exchange is deleted before the next port is asked, and all of
        // them before `network`.
        const std::unique_ptr<HttpExchange> reply(network->start(std::move(request)));
        co_await mac_agent_isolation::ended(reply.get());
        // Nothing listening, or no answer in time: the next port.
        if (reply->failure() != NetworkFailure::none && reply->status() == 0)
            continue;
        // An answer with an error status gets this far too; what decides is whether its body has
        // the expected fields.
        const QJsonObject health = QJsonDocument::fromJson(reply->readAll()).object();
        const QJsonValue pid = health.value(QLatin1String("pid"));
        // toInteger gives 0 for a number with a fraction, so 12.5 fails the comparison; zero and
        // negative numbers fail the last test. An unrelated program on the port is thus passed
        // over.
        const bool usable = pid.isDouble() && pid.toDouble() == double(pid.toInteger()) && pid.toInteger() >= 1
                         && health.value(QLatin1String("version")).isString();
        if (!usable)
            continue;
        // The first usable answer settles the matter: a different version throws at once, and the
        // same version ends the check without asking the remaining ports.
        if (health.value(QLatin1String("version")).toString() != version)
            throw Failure(Failure::Kind::agentFailed);
        co_return;
    }
}

}  // namespace MacAgentIsolation
