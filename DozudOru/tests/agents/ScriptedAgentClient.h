#pragma once

#include "DozudOru/agents/MacAgentClient.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>
#include <stdexcept>

// A tool whose status check answers from a table, or fails when the table
// has no entry for its kind; every check is counted, and `whileChecking`
// (when set) runs inside the check, before it answers.
class ScriptedAgentClient : public MacAgentClient {
public:
    ScriptedAgentClient(MacAgentKind kind, const QHash<MacAgentKind, Status>& statuses, QList<MacAgentKind>& checked)
        : MacAgentClient(kind, QStringList()), statuses_(statuses), checked_(checked)
    {
    }

    QCoro::Task<Status> status(std::optional<TaskGuard>) override
    {
        checked_.append(kind());
        if (whileChecking)
            whileChecking();
        if (!statuses_.contains(kind()))
            throw std::runtime_error("the tool did not start");
        co_return statuses_.value(kind());
    }
    QCoro::Task<QString> complete(QList<LocalMessage>, std::optional<LocalFormat>, int, std::optional<QString>) override
    {
        co_return QString();
    }

    std::function<void()> whileChecking;

private:
    const QHash<MacAgentKind, Status>& statuses_;
    QList<MacAgentKind>& checked_;
};
