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

    // Loads the state of the account, or of the guest whose local workspace
    // answers the client; a failed request keeps what is known. Never fails.
    QCoro::Task<> load(ZazorClient client, std::optional<QString> localOwner);

Q_SIGNALS:
    void changed();

private:
    HintsState state_;
    bool loaded_ = false;
};
