#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class HttpTransport;

// What every exchange with the service waits for before it touches the
// network. The first exchange of a run sets up the network's parts (the
// secure transport's libraries and the system's certificates, the proxy
// lookup): a start that holds its exchanges until its first frame is on
// screen keeps that work out of the frame. Without a hold, an exchange
// goes at once, within the call that starts it. Main thread only.
namespace ExchangeHold {

using Wait = std::function<QCoro::Task<>()>;

// The wait every later exchange passes; an empty one lets them go at once.
void install(Wait wait);

// Resumes with `transport` once the installed wait has passed (at once when
// there is none). An exchange cancelled, or whose transport went away, in
// the meantime fails as cancelled without touching the network, as it would
// have failed under way; so does one still held when the application quits.
QCoro::Task<HttpTransport*> pass(HttpTransport* transport, std::shared_ptr<ZazorClient::Cancellation> cancellation);

}  // namespace ExchangeHold
