#pragma once

#include "api/client/ZazorClient.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <utility>
#include <vector>

// Lets the owner of requests end them on the network when it goes away or
// no longer needs them: cancel() aborts every exchange started with it that
// is still running, and one started afterwards is aborted at once. An
// aborted exchange fails with NetworkError (operation cancelled), so that
// the coroutines waiting for it end. Shared by the owner and the requests it
// started (Request::cancellation). Used on one thread.
class ZazorClient::Cancellation {
public:
    bool isCancelled() const { return cancelled_; }
    void cancel();

    // Calls `abort` at cancel(), or at once when already cancelled, unless
    // `context` has gone by then.
    void onCancel(QObject* context, std::function<void()> abort);

private:
    bool cancelled_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> aborts_;
};
