/*
 * Turns an error's kind into a string literal, which stays valid after the error is gone.
 */
#include "platform/room/RoomError.h"

const char* RoomError::what() const noexcept
{
    switch (kind_) {
    case Kind::unreachable:
        return "room unreachable";
    case Kind::refused:
        return "room join refused";
    case Kind::timeout:
        return "room timed out";
    case Kind::closed:
        return "room closed";
    case Kind::protocol:
        return "room protocol error";
    case Kind::media:
        return "room media error";
    case Kind::noDevice:
        return "room device missing";
    }
    // With no default label above, compilers can warn about an unhandled kind.
    return "room error";
}
