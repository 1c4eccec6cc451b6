#pragma once

#include <QCoro/QCoroTask>

#include <functional>

// The hook through which actions left for the application by the widgets'
// intents reach the current application state. The application state sets
// `onPending` when it is built; an intent runs it when set.
class WatchPhoneBridge {
public:
    using Handler = std::function<QCoro::Task<>()>;

    static WatchPhoneBridge& shared();

    Handler onPending;
};
