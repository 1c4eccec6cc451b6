#pragma once

#include "api/account/RealtimeSignal.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <exception>
#include <memory>
#include <optional>

// One reading of the service's realtime signal stream ("api/v1/me/events").
// The request starts when the stream is made; signals are buffered until
// read. The stream ends once: normally when the service closes the body,
// with an error when opening or reading fails, and at cancel() or
// destruction, which also end the request. Events that carry no signal are
// dropped without a word.
class RealtimeSignalStream {
public:
    explicit RealtimeSignalStream(ZazorClient client);
    ~RealtimeSignalStream();
    RealtimeSignalStream(const RealtimeSignalStream&) = delete;
    RealtimeSignalStream& operator=(const RealtimeSignalStream&) = delete;

    // The next signal; none once the stream ended normally (or was
    // cancelled). Throws the failure that ended it.
    QCoro::Task<std::optional<RealtimeSignal>> next();
    void cancel();

private:
    struct State;
    static QCoro::Task<> run(std::shared_ptr<State> state, ZazorClient client);

    std::shared_ptr<State> state_;
};
