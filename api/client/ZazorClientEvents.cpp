/*
 * Builds server-sent events one line at a time: fields gather in the caller's state until an empty
 * line closes the event and resets that state.
 */
#include "api/client/EventState.h"
#include "api/client/ServerEvent.h"

std::optional<ZazorClient::ServerEvent> ZazorClient::readEventLine(QString line, EventState& state)
{
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.isEmpty()) {
        // A bare "data" line still yields an event, because it appends an empty string and the
        // list is no longer empty.
        if (state.data.isEmpty() && state.name.isEmpty())
            return std::nullopt;
        ServerEvent event{state.name.isEmpty() ? QStringLiteral("message") : state.name,
                          state.data.join(QLatin1Char('\n'))};
        state = EventState();
        return event;
    }
    if (line.startsWith(QLatin1Char(':')))
        return std::nullopt;
    // Without a colon the whole line is the field name and the value is empty.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    const QString field = colon < 0 ? line : line.left(colon);
    QString value = colon < 0 ? QString() : line.mid(colon + 1);
    // Only one space is dropped, so two spaces before a value leave one.
    if (value.startsWith(QLatin1Char(' ')))
        value.remove(0, 1);
    if (field == QLatin1String("event"))
        state.name = value;
    else if (field == QLatin1String("data")) {
        state.dataLength += value.size();
        state.data.append(value);
    }
    return std::nullopt;
}
