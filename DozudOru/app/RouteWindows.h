#pragma once

#include "ZazorKit/routes/Route.h"

#include <functional>

// Opens a window of the application on a route: the application installs
// its opener at start; without one (tests, the gallery) nothing opens.
namespace RouteWindows {

using Opener = std::function<void(const Route&)>;

// Replaces the opener; an empty one removes it.
void setOpener(Opener opener);
void open(const Route& route);

}  // namespace RouteWindows
