#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

// The user's habits. A disabled model (a guest's) loads nothing.
class HabitsModel : public QObject {
    Q_OBJECT
public:
    HabitsModel(ZazorClient client, bool enabled, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    int loads() const { return loads_; }
    // Never fails: a failure stays in the model's own state.
    QCoro::Task<> load();

    // Marks a habit on a day from a widget's action (a value that is no
    // mark clears the day). True when the mark is done with: stored, or
    // refused by the service for good; false while it must wait: no day, the
    // same habit and day already in flight, or no answer yet.
    QCoro::Task<bool> markFromWidget(QString habitId, std::optional<QString> day, std::optional<QString> value);

    // Called after the habits changed.
    std::function<void()> onChange;

private:
    ZazorClient client_;
    bool enabled_;
    int loads_ = 0;
};
