#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>

// The user's habits. A disabled model (a guest's) loads nothing.
class HabitsModel : public QObject {
    Q_OBJECT
public:
    HabitsModel(ZazorClient client, bool enabled, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    int loads() const { return loads_; }
    // Never fails: a failure stays in the model's own state.
    QCoro::Task<> load();

    // Called after the habits changed.
    std::function<void()> onChange;

private:
    ZazorClient client_;
    bool enabled_;
    int loads_ = 0;
};
