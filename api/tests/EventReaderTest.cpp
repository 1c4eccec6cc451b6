#include "api/client/EventReader.h"

#include <gtest/gtest.h>

namespace event_reader_test {

using Event = ZazorClient::ServerEvent;

// Feeds the lines one by one to one reader state and collects the events.
QList<Event> readLines(const QStringList& lines)
{
    ZazorClient::EventState state;
    QList<Event> events;
    for (const QString& line : lines) {
        if (std::optional<Event> event = ZazorClient::readEventLine(line, state))
            events.append(*event);
    }
    return events;
}

TEST(ZazorClientEventLines, CompleteEventsAtEmptyLines)
{
    struct Case {
        const char* name;
        QStringList lines;
        QList<Event> expected;
    };
    const Case cases[] = {
        {"named event", {"event: done", "data: {}", ""}, {{"done", "{}"}}},
        {"data lines joined", {"data: a", "data: b", ""}, {{"message", "a\nb"}}},
        {"no space after colon", {"data:x", ""}, {{"message", "x"}}},
        {"only one space dropped", {"data:  x", ""}, {{"message", " x"}}},
        {"field without colon", {"data", ""}, {{"message", ""}}},
        {"comments, id and retry ignored", {": hi", "id: 7", "retry: 10", "data: d", ""}, {{"message", "d"}}},
        {"event without data", {"event: ping", ""}, {{"ping", ""}}},
        {"two empty lines give one event", {"data: a", "", ""}, {{"message", "a"}}},
        {"nothing pending gives nothing", {"", ": c", ""}, {}},
        {"carriage returns", {"event: e\r", "data: d\r", "\r"}, {{"e", "d"}}},
        {"field names are exact", {"Data: x", "data : y", ""}, {}},
        {"state resets after an event", {"event: a", "data: 1", "", "data: 2", ""}, {{"a", "1"}, {"message", "2"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readLines(c.lines), c.expected) << c.name;
}

TEST(ZazorClientEventReader, LinesMaySpanChunks)
{
    ZazorClient::EventReader reader;
    const QByteArray text = QStringLiteral("event: dóne\r\ndata: {\"a\":\"ü\"}\n\ndata: 1\ndata: 2\n\n").toUtf8();
    QList<Event> events;
    // One byte at a time splits every line and every multi-byte character.
    for (char byte : text)
        events += reader.feed(QByteArray(1, byte));
    EXPECT_EQ(events, (QList<Event>{{QStringLiteral("dóne"), QStringLiteral("{\"a\":\"ü\"}")}, {"message", "1\n2"}}));
    EXPECT_TRUE(reader.feed("data: unfinished").isEmpty());
}

}  // namespace event_reader_test
