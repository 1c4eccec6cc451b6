#pragma once

#include "api/client/EventState.h"
#include "api/client/ServerEvent.h"

// Turns the bytes of one event stream, in chunks as they arrive, into events:
// cuts lines at each line feed (a line may span chunks), decodes each as
// UTF-8 (invalid sequences replaced) and feeds it to readEventLine. Each byte
// is looked at once, however the stream is cut into chunks.
class ZazorClient::EventReader {
public:
    // The longest line, without its line feed, that a stream may send: room
    // for an image preview in one data line, yet a bound for a peer that
    // never sends a line feed.
    static constexpr qsizetype maxLineLength = 8 * 1024 * 1024;
    // The most characters of data one event may gather over its lines.
    static constexpr qsizetype maxEventLength = maxLineLength;

    // `lineLimit` bounds a line and an event's data alike (a stream of
    // small notices asks for less than maxLineLength).
    explicit EventReader(qsizetype lineLimit = maxLineLength) : lineLimit_(lineLimit) {}

    // The events completed by `chunk`. Throws TransportError::decoding when a
    // line or an event's data grows past the limit; the stream is unusable
    // after that.
    QList<ServerEvent> feed(const QByteArray& chunk);

private:
    // The pending start of a line joined with its last piece, decoded.
    QString completeLine(QByteArrayView last);
    // Throws when `added` more bytes would make the pending line too long.
    void checkLength(qsizetype added) const;
    // Throws when the data of the event being read has grown too long.
    void checkEventLength() const;

    // The start of a line whose line feed has not arrived yet.
    QByteArray pending_;
    EventState state_;
    qsizetype lineLimit_;
};
