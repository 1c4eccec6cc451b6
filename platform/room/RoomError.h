#pragma once

#include <QtCore/QString>

#include <exception>

// A failure of the room client. It carries only its kind: the address and
// the access token of a room never enter an error, so that whatever logs an
// error cannot leak them.
class RoomError : public std::exception {
public:
    enum class Kind {
        // The signal connection could not be opened or closed before the join.
        unreachable,
        // The server refused the join or sent something that is not a join.
        refused,
        // No answer in time.
        timeout,
        // The room was left (or the client disconnected) while waiting.
        closed,
        // A message of the server could not be read.
        protocol,
        // The media engine (or a device) could not do what was asked.
        media,
        // The device asked for is not there.
        noDevice,
    };

    explicit RoomError(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    // The kind's word, for logs and tests.
    const char* what() const noexcept override;

private:
    Kind kind_;
};
