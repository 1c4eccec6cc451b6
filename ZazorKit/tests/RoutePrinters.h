/*
 * Lets GoogleTest print routes and links as short text instead of raw bytes when a comparison
 * fails. It finds PrintTo through the argument's namespace, so these overloads must stay beside
 * their types and be visible where the tests compare them. Printing a link hands its route on to
 * the route overload.
 */
#pragma once

#include "ZazorKit/routes/DeepLink.h"
#include "ZazorKit/routes/Route.h"

#include <ostream>

// Readable failure messages for routes and links.
inline void PrintTo(const Route& route, std::ostream* os)
{
    *os << toRaw(route.kind()).toStdString();
    if (Route::hasIdentifier(route.kind()))
        *os << '(' << route.id().toStdString() << ')';
    if (route.on())
        *os << " on " << route.on()->toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const DeepLink& link, std::ostream* os)
{
    // Indexed by the numeric value of the kind, so the order must follow that enum and a new kind
    // needs its name here.
    static const char* const names[] = {"invite", "eventInvite", "talkInvite", "booking", "tab",
                                        "route", "googleCalendar", "gameRoom", "voice", "newItem"};
    *os << names[int(link.kind())];
    const auto part = [os](const char* name, const std::optional<QString>& value) {
        if (value)
            *os << ' ' << name << '=' << value->toStdString();
    };
    if (!link.code().isEmpty())
        *os << " code=" << link.code().toStdString();
    if (!link.roomId().isEmpty())
        *os << " room=" << link.roomId().toStdString();
    part("token", link.token());
    part("state", link.state());
    part("proof", link.proof());
    if (link.tabValue())
        *os << " tab=" << link.tabValue()->rawValue().toStdString();
    if (link.routeValue()) {
        *os << ' ';
        PrintTo(*link.routeValue(), os);
    }
}
