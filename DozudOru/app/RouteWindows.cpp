/*
 * Holds one opener for the whole process; `open` passes it the route, or does nothing when none is
 * set.
 */
#include "DozudOru/app/RouteWindows.h"

namespace RouteWindows {

namespace {

Opener& installed()
{
    static Opener opener;
    return opener;
}

}  // namespace

void setOpener(Opener opener)
{
    installed() = std::move(opener);
}

void open(const Route& route)
{
    if (const Opener& opener = installed())
        opener(route);
}

}  // namespace RouteWindows
