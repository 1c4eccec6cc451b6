#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/HintsState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <optional>

// The contextual hints the user has seen, and whether hints are off.
class HintsModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const HintsState& state() const { return state_; }
    bool loaded() const { return loaded_; }
    // False until a state is loaded.
    bool shouldShow(const QString& hint) const { return loaded_ && state_.shouldShow(hint); }

    // Loads the state of the account, or of the guest whose local workspace
    // answers the client; a failed request keeps what is known. Never fails.
    QCoro::Task<> load(ZazorClient client, std::optional<QString> localOwner);
    // Marks the hint seen at once, then keeps it: in the user defaults
    // ("hints.<owner>.seen") for a guest, else with the service, whose
    // answer and failure are ignored. Nothing before a state is loaded.
    QCoro::Task<> markSeen(QString hint);

Q_SIGNALS:
    void changed();

private:
    std::optional<ZazorClient> client_;
    std::optional<QString> localOwner_;
    HintsState state_;
    bool loaded_ = false;
};
