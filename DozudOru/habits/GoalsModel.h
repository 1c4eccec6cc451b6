#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

// The user's goals. A disabled model (a guest's) loads nothing.
class GoalsModel : public QObject {
    Q_OBJECT
public:
    GoalsModel(ZazorClient client, bool enabled, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    int loads() const { return loads_; }
    // Never fails: a failure stays in the model's own state.
    QCoro::Task<> load();

private:
    ZazorClient client_;
    bool enabled_;
    int loads_ = 0;
};
