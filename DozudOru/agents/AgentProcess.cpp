#include "DozudOru/agents/AgentProcess.h"

#include "platform/async/OneShot.h"
#include "platform/async/SharedOutcome.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>
#ifdef __linux__
#include <sys/syscall.h>
#endif

Q_LOGGING_CATEGORY(lcAgentProcess, "app.zazor.client.agents.process")

namespace agent_process {

// The only variables of the program's own environment that reach a tool.
const QStringList& inheritedNames()
{
    static const QStringList names{
        QStringLiteral("HOME"),          QStringLiteral("PATH"),          QStringLiteral("USER"),
        QStringLiteral("LOGNAME"),       QStringLiteral("SHELL"),         QStringLiteral("TMPDIR"),
        QStringLiteral("LANG"),          QStringLiteral("LC_ALL"),        QStringLiteral("CODEX_HOME"),
        QStringLiteral("HTTPS_PROXY"),   QStringLiteral("HTTP_PROXY"),    QStringLiteral("ALL_PROXY"),
        QStringLiteral("NO_PROXY"),      QStringLiteral("SSL_CERT_FILE"), QStringLiteral("SSL_CERT_DIR")};
    return names;
}

constexpr qsizetype readSize = 4096;
// Without a process descriptor the child's end is looked for this often.
constexpr int exitPollMs = 10;

QStringList environmentOf(const QHash<QString, QString>& entries)
{
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    QHash<QString, QString> merged;
    for (const QString& name : inheritedNames()) {
        if (own.contains(name))
            merged.insert(name, own.value(name));
    }
    merged.insert(QStringLiteral("NO_COLOR"), QStringLiteral("1"));
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        merged.insert(entry.key(), entry.value());
    QStringList list;
    for (auto entry = merged.cbegin(); entry != merged.cend(); ++entry)
        list.append(entry.key() + QLatin1Char('=') + entry.value());
    return list;
}

// The working folder: the request's, else the one after the first "-C",
// else the program's private temporary folder.
QString workingFolder(const MacAgentClient::Request& request)
{
    if (request.cwd)
        return *request.cwd;
    const qsizetype flag = request.arguments.indexOf(QStringLiteral("-C"));
    if (flag >= 0 && flag + 1 < request.arguments.size())
        return request.arguments.at(flag + 1);
    return PrivateTemp::folder();
}

// Descriptors closed on exec, so that no other child inherits them. Where
// the system cannot make them so at once, they are marked right after.
bool cloexecPipe(int fds[2])
{
#ifdef __linux__
    return ::pipe2(fds, O_CLOEXEC) == 0;
#else
    if (::pipe(fds) != 0)
        return false;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    return true;
#endif
}

bool cloexecSocketPair(int fds[2])
{
#ifdef __linux__
    return ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0;
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return false;
    const int on = 1;
    for (int i = 0; i < 2; ++i) {
        ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
        ::setsockopt(fds[i], SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
    }
    return true;
#endif
}

#ifndef MSG_NOSIGNAL
#define MSG_NOSIGNAL 0
#endif

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A process descriptor of the child, readable once it has exited; -1 where
// the system has none.
int exitDescriptor(pid_t pid)
{
#if defined(__linux__) && defined(SYS_pidfd_open)
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// argv or envp for posix_spawn: the byte strings live as long as this.
class CStrings {
public:
    explicit CStrings(const QStringList& texts)
    {
        for (const QString& text : texts)
            bytes_.push_back(text.toLocal8Bit());
        for (QByteArray& bytes : bytes_)
            pointers_.push_back(bytes.data());
        pointers_.push_back(nullptr);
    }
    char* const* data() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
};

}  // namespace agent_process

// One output stream of the child and what is kept of it.
struct AgentProcess::Stream {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray kept;
    qsizetype limit = 0;
    bool overflowed = false;
    bool ended() const { return fd < 0; }
};

class AgentProcess::Outcome {
public:
    using Result = std::variant<Output, FailureKind>;
    SharedOutcome<Result> shared;
};

QCoro::Task<AgentProcess::Output> AgentProcess::run(Request request, std::function<void(AgentProcess*)> started)
{
    auto* process = new AgentProcess(std::move(request), QCoreApplication::instance());
    const SharedOutcome<Outcome::Result> outcome = process->outcome_->shared;
    if (started)
        started(process);
    process->start();
    const Outcome::Result result = co_await outcome;
    if (const Output* output = std::get_if<Output>(&result))
        co_return *output;
    throw MacAgentClient::Failure(std::get<FailureKind>(result));
}

AgentProcess::AgentProcess(Request request, QObject* parent)
    : QObject(parent),
      request_(std::move(request)),
      outcome_(std::make_shared<Outcome>()),
      output_(std::make_unique<Stream>()),
      diagnostic_(std::make_unique<Stream>())
{
    output_->limit = outputLimit;
    diagnostic_->limit = diagnosticLimit;
}

// Going away with the program while the child runs: the group is killed and
// the child reaped, so that nothing of the run stays behind.
AgentProcess::~AgentProcess()
{
    if (launched_ && !reaped_) {
        signalGroup(SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    agent_process::closeFd(output_->fd);
    agent_process::closeFd(diagnostic_->fd);
    agent_process::closeFd(input_);
    agent_process::closeFd(exitFd_);
    if (!finished_)
        outcome_->shared.resolve(FailureKind::cancelled);
}

std::optional<pid_t> AgentProcess::group() const
{
    return launched_ && !reaped_ ? std::optional<pid_t>(pid_) : std::nullopt;
}

void AgentProcess::start()
{
    // Stopped before it started: nothing is launched.
    if (failure_) {
        finish();
        return;
    }
    if (!launch()) {
        failure_ = FailureKind::agentFailed;
        finish();
        return;
    }
    timeout_ = new QTimer(this);
    timeout_->setSingleShot(true);
    timeout_->setTimerType(Qt::PreciseTimer);
    connect(timeout_, &QTimer::timeout, this, [this] { stop(FailureKind::timedOut); });
    timeout_->start(std::max(0, int(request_.timeout * 1000.0)));

    for (Stream* stream : {output_.get(), diagnostic_.get()}) {
        stream->notifier = new QSocketNotifier(stream->fd, QSocketNotifier::Read, this);
        connect(stream->notifier, &QSocketNotifier::activated, this, [this, stream] { readFrom(*stream); });
    }
    exitFd_ = agent_process::exitDescriptor(pid_);
    if (exitFd_ >= 0) {
        exitNotifier_ = new QSocketNotifier(exitFd_, QSocketNotifier::Read, this);
        connect(exitNotifier_, &QSocketNotifier::activated, this, &AgentProcess::checkExit);
    } else {
        exitPoll_ = new QTimer(this);
        connect(exitPoll_, &QTimer::timeout, this, &AgentProcess::checkExit);
        exitPoll_->start(agent_process::exitPollMs);
    }
    if (request_.input) {
        pendingInput_ = request_.input->toUtf8();
        inputNotifier_ = new QSocketNotifier(input_, QSocketNotifier::Write, this);
        connect(inputNotifier_, &QSocketNotifier::activated, this, &AgentProcess::writeInput);
        writeInput();
    } else {
        closeInput();
    }
}

bool AgentProcess::launch()
{
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int in[2] = {-1, -1};
    // The input is a socket rather than a pipe: a write to a reader that has
    // gone fails with EPIPE under MSG_NOSIGNAL, and no signal reaches the
    // program.
    if (!agent_process::cloexecPipe(out) || !agent_process::cloexecPipe(err)
        || !agent_process::cloexecSocketPair(in)) {
        for (int* fd : {&out[0], &out[1], &err[0], &err[1], &in[0], &in[1]})
            agent_process::closeFd(*fd);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const QByteArray folder = QFile::encodeName(agent_process::workingFolder(request_));
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own (and so a process group), default signal
    // handling and nothing blocked, whatever this program does with them.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    agent_process::CStrings argv(QStringList{request_.executable} + request_.arguments);
    agent_process::CStrings envp(agent_process::environmentOf(request_.environment));
    const QByteArray executable = QFile::encodeName(request_.executable);
    const int spawned = ::posix_spawn(&pid_, executable.constData(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    agent_process::closeFd(out[1]);
    agent_process::closeFd(err[1]);
    agent_process::closeFd(in[1]);
    if (spawned != 0) {
        qCInfo(lcAgentProcess) << "could not start" << request_.executable << ::strerror(spawned);
        for (int* fd : {&out[0], &err[0], &in[0]})
            agent_process::closeFd(*fd);
        pid_ = 0;
        return false;
    }
    launched_ = true;
    output_->fd = out[0];
    diagnostic_->fd = err[0];
    input_ = in[0];
    for (int fd : {output_->fd, diagnostic_->fd, input_})
        agent_process::setNonBlocking(fd);
    return true;
}

void AgentProcess::readFrom(Stream& stream)
{
    char buffer[agent_process::readSize];
    while (!stream.ended()) {
        const ssize_t count = ::read(stream.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            // End of file, or a read error: what was read stays.
            delete stream.notifier;
            stream.notifier = nullptr;
            agent_process::closeFd(stream.fd);
            finishIfDone();
            return;
        }
        if (stream.overflowed)
            continue;
        if (&stream == diagnostic_.get()) {
            stream.kept.append(buffer, std::min<qsizetype>(count, stream.limit - stream.kept.size()));
            stream.overflowed = stream.kept.size() >= stream.limit;
            continue;
        }
        stream.kept.append(buffer, count);
        if (stream.kept.size() > stream.limit) {
            // Read on to the end, so that the child never waits on a full
            // pipe, but keep nothing.
            stream.kept.clear();
            stream.overflowed = true;
            stop(FailureKind::invalidResponse);
        }
    }
}

void AgentProcess::writeInput()
{
    while (input_ >= 0 && written_ < pendingInput_.size()) {
        const ssize_t count = ::send(input_, pendingInput_.constData() + written_,
                                     size_t(pendingInput_.size() - written_), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count < 0) {
            // The child closed its input before taking all of it.
            closeInput();
            stop(FailureKind::agentFailed);
            return;
        }
        written_ += count;
    }
    closeInput();
}

void AgentProcess::closeInput()
{
    delete inputNotifier_;
    inputNotifier_ = nullptr;
    agent_process::closeFd(input_);
    pendingInput_.clear();
    finishIfDone();
}

void AgentProcess::stop(FailureKind reason)
{
    if (!failure_)
        failure_ = reason;
    if (!launched_ || reaped_)
        return;
    if (!exited_)
        signalGroup(SIGTERM);
    QTimer::singleShot(killDelayMs, this, [this] {
        if (!reaped_)
            signalGroup(SIGKILL);
    });
}

// Whether the child has exited, without reaping it.
void AgentProcess::checkExit()
{
    if (exited_ || !launched_)
        return;
    siginfo_t info{};
    if (::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_)
        return;
    status_ = info.si_status;
    exited();
}

void AgentProcess::exited()
{
    exited_ = true;
    delete exitNotifier_;
    exitNotifier_ = nullptr;
    delete exitPoll_;
    exitPoll_ = nullptr;
    agent_process::closeFd(exitFd_);
    if (output_->ended() && diagnostic_->ended()) {
        finishIfDone();
        return;
    }
    // Descendants still hold the pipes: a short grace, then the group goes;
    // should something outside the group still hold them, the run ends
    // without the rest of its output.
    QTimer::singleShot(lingerMs, this, [this] {
        if (reaped_)
            return;
        signalGroup(SIGKILL);
        QTimer::singleShot(killDelayMs, this, [this] {
            for (Stream* stream : {output_.get(), diagnostic_.get()}) {
                delete stream->notifier;
                stream->notifier = nullptr;
                agent_process::closeFd(stream->fd);
            }
            // Input nobody will read any more fails the run, as it would
            // had the child closed it.
            if (input_ >= 0) {
                closeInput();
                stop(FailureKind::agentFailed);
            }
            finishIfDone();
        });
    });
}

// Signals the child's whole group. Only while the child is unreaped, so the
// group's number is still its own.
void AgentProcess::signalGroup(int signal) const
{
    if (launched_ && !reaped_)
        ::kill(-pid_, signal);
}

void AgentProcess::finishIfDone()
{
    if (finished_ || (launched_ && (!exited_ || !output_->ended() || !diagnostic_->ended() || input_ >= 0)))
        return;
    finish();
}

void AgentProcess::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (launched_ && !reaped_) {
        // Whatever the tool left running in its group goes with the run.
        signalGroup(SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
    }
    delete timeout_;
    timeout_ = nullptr;
    Outcome::Result result = FailureKind::agentFailed;
    if (failure_)
        result = *failure_;
    else
        result = Output{QString::fromUtf8(output_->kept), QString::fromUtf8(diagnostic_->kept), status_};
    OneShot::settleLater(outcome_->shared, std::move(result));
    Q_EMIT finished();
    deleteLater();
}
