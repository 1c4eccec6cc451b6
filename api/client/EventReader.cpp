/*
 * Cuts chunks into lines, with pending_ carrying an unfinished line and state_ a partly read event
 * from one feed() to the next.
 */
#include "api/client/EventReader.h"

#include "api/client/TransportError.h"

QList<ZazorClient::ServerEvent> ZazorClient::EventReader::feed(const QByteArray& chunk)
{
    const QByteArrayView bytes(chunk);
    QList<ServerEvent> events;
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        // The chunks "da" and "ta: x\n" give one line: the first waits in pending_, the second
        // completes it to "data: x".
        if (std::optional<ServerEvent> event = readEventLine(completeLine(bytes.sliced(start, end - start)), state_))
            events.append(std::move(*event));
        checkEventLength();
        start = end + 1;
    }
    const QByteArrayView rest = bytes.sliced(start);
    // Checked before the append, so a line without an end cannot grow pending_ past the limit.
    checkLength(rest.size());
    pending_ += rest;
    return events;
}

QString ZazorClient::EventReader::completeLine(QByteArrayView last)
{
    checkLength(last.size());
    if (pending_.isEmpty())
        return QString::fromUtf8(last);
    pending_ += last;
    // Decoded once whole, so a UTF-8 character split between two chunks is not damaged.
    const QString line = QString::fromUtf8(pending_);
    pending_.clear();
    return line;
}

void ZazorClient::EventReader::checkEventLength() const
{
    if (state_.dataLength > lineLimit_) {
        throw TransportError::decoding(QStringLiteral("an event of the event stream is longer than %1 characters")
                                           .arg(lineLimit_));
    }
}

void ZazorClient::EventReader::checkLength(qsizetype added) const
{
    // A line of exactly lineLimit_ bytes still passes.
    if (pending_.size() + added > lineLimit_) {
        throw TransportError::decoding(QStringLiteral("a line of the event stream is longer than %1 bytes")
                                           .arg(lineLimit_));
    }
}
