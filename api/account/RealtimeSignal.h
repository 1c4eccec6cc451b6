#pragma once

#include "api/client/ZazorClient.h"

#include <QtCore/QString>

#include <optional>

// The service's notice that data of one domain changed for the user. Only
// the identifiers named for a kind are filled; equal when kind and texts are.
struct RealtimeSignal {
    enum class Kind { items, room, talk, call, ready, presence, circles, spaces, notifications, energy };

    Kind kind = Kind::ready;
    QString spaceId;
    QString threadId;
    QString callId;

    static RealtimeSignal items(QString spaceId) { return {Kind::items, std::move(spaceId), {}, {}}; }
    static RealtimeSignal room(QString spaceId) { return {Kind::room, std::move(spaceId), {}, {}}; }
    static RealtimeSignal talk(QString threadId) { return {Kind::talk, {}, std::move(threadId), {}}; }
    static RealtimeSignal call(QString callId, QString threadId)
    {
        return {Kind::call, {}, std::move(threadId), std::move(callId)};
    }
    static RealtimeSignal of(Kind kind) { return {kind, {}, {}, {}}; }

    // The signal of one dispatched event: "ready" by its name alone, else
    // the JSON notice in its data ("type" and the kind's identifiers as
    // texts). None for anything that is no notice.
    static std::optional<RealtimeSignal> fromEvent(const ZazorClient::ServerEvent& event);

    bool operator==(const RealtimeSignal&) const = default;
};
