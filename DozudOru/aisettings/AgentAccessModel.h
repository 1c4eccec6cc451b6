#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/AgentAccess.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

// Whether outside AI agents may work with the account, and the service's
// page on which the user connects and manages them. Only the newest load
// applies its answer; a load that is overtaken or dropped still leaves
// `loading` false.
class AgentAccessModel : public QObject {
    Q_OBJECT
public:
    AgentAccessModel(std::function<ZazorClient()> client, std::function<bool(const QUrl&)> openUrl,
                     QObject* parent = nullptr);
    ~AgentAccessModel() override;

    const std::optional<Components::Schemas::AgentAccess>& access() const { return access_; }
    bool loading() const { return loading_; }
    bool opening() const { return opening_; }
    bool failed() const { return failed_; }
    // "loading", "failed", "allowed", "restricted" or "disabled".
    QString status() const;
    bool canManage() const;

    QCoro::Task<> loadAccess();
    QCoro::Task<> openAgentSettings();

Q_SIGNALS:
    void changed();

private:
    template <class T> void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT changed();
    }

    std::function<ZazorClient()> client_;
    std::function<bool(const QUrl&)> openUrl_;
    std::optional<Components::Schemas::AgentAccess> access_;
    bool loading_ = false;
    bool opening_ = false;
    bool failed_ = false;
    quint64 generation_ = 0;
};
