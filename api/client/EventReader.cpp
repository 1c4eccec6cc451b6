#include "api/client/EventReader.h"

QList<ZazorClient::ServerEvent> ZazorClient::EventReader::feed(const QByteArray& chunk)
{
    pending_ += chunk;
    QList<ServerEvent> events;
    qsizetype start = 0;
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n', start)) {
        const QString line = QString::fromUtf8(pending_.constData() + start, end - start);
        if (std::optional<ServerEvent> event = readEventLine(line, state_))
            events.append(std::move(*event));
        start = end + 1;
    }
    pending_.remove(0, start);
    return events;
}
