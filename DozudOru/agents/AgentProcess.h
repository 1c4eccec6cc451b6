#pragma once

#include "DozudOru/agents/MacAgentClient.h"

#include <QtCore/QObject>

#include <memory>
#include <optional>
#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// One child process of a coding-agent request, from start to end.
//
// The child leads a session and process group of its own, so that a
// time-out, a cancellation or an output beyond its bound ends the tool and
// everything it started. It gets a reduced environment (a short list of
// inherited names, NO_COLOR, then the request's entries), its input on a
// socket that reports a closed reader as an error instead of a signal, and
// both of its output pipes are read to their end within fixed bounds (1 MiB
// of standard output, 8 KiB of standard error kept).
//
// The child is not reaped until the run is over: its zombie keeps the
// group's number from being given to another process, so a signal to the
// group never reaches a stranger. Once the child has exited, descendants
// that still hold its pipes get a short grace and are then killed with the
// rest of the group.
//
// Lives on the main thread; deletes itself once it has reported.
class AgentProcess : public QObject {
    Q_OBJECT
public:
    using Request = MacAgentClient::Request;
    using Output = MacAgentClient::Output;
    using FailureKind = MacAgentClient::Failure::Kind;

    // Bounds of what is kept of the two output streams.
    static constexpr qsizetype outputLimit = 1024 * 1024;
    static constexpr qsizetype diagnosticLimit = 8192;
    // How long the group has between the termination signal and the kill.
    static constexpr int killDelayMs = 1500;
    // How long descendants may keep the pipes open after the child exited.
    static constexpr int lingerMs = 250;

    // Runs `request` to its end. `started`, when given, is told of the
    // process before it launches (so that it can be stopped). Throws
    // MacAgentClient::Failure.
    static QCoro::Task<Output> run(Request request, std::function<void(AgentProcess*)> started = {});

    ~AgentProcess() override;

    // Ends the run with `reason` (the first reason given wins).
    void stop(FailureKind reason);
    // The process group of the child while it is not yet reaped.
    std::optional<pid_t> group() const;

Q_SIGNALS:
    void finished();

private:
    struct Stream;
    class Outcome;

    explicit AgentProcess(Request request, QObject* parent);
    void start();
    bool launch();
    void readFrom(Stream& stream);
    void writeInput();
    void closeInput();
    void checkExit();
    void exited();
    void signalGroup(int signal) const;
    void finishIfDone();
    void finish();

    Request request_;
    std::shared_ptr<Outcome> outcome_;
    std::unique_ptr<Stream> output_;
    std::unique_ptr<Stream> diagnostic_;
    int input_ = -1;
    QByteArray pendingInput_;
    qsizetype written_ = 0;
    QSocketNotifier* inputNotifier_ = nullptr;
    int exitFd_ = -1;
    QSocketNotifier* exitNotifier_ = nullptr;
    QTimer* exitPoll_ = nullptr;
    QTimer* timeout_ = nullptr;
    pid_t pid_ = 0;
    bool launched_ = false;
    bool exited_ = false;
    bool reaped_ = false;
    bool finished_ = false;
    int status_ = 0;
    std::optional<FailureKind> failure_;
};
