#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AppData;
class Session;

// Where the booking screens take their client from, afresh for every call:
// the window's session when there is one (it changes client when the user
// signs in or out), else the application state's client.
using BookingClient = std::function<ZazorClient()>;

namespace BookingClients {

BookingClient of(Session& session);
BookingClient of(Session* session, AppData& data);
// The service's base address, which outside links are judged against; none
// when no client can be had.
QUrl serviceBase(const BookingClient& client);

// Makes sure the booking's meeting exists and gives its chat thread: the
// booking's own, else the meeting's; none when the service refused or named
// none. Never throws.
QCoro::Task<std::optional<QString>> meetingThread(BookingClient client, QString bookingId);

}  // namespace BookingClients
