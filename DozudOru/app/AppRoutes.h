#pragma once

// Installs the screen of every route kind that has a builder of its own
// (RouteScreens): the program does it once at start, before any window.
namespace AppRoutes {

void install();

}  // namespace AppRoutes
