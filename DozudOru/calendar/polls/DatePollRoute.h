#pragma once

// How a date poll's route is shown: the poll's screen over the window's
// session. Without a session the route keeps its empty screen.
namespace DatePollRoute {

// Makes the poll route show the poll.
void install();

}  // namespace DatePollRoute
