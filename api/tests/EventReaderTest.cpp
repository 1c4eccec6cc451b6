/*
 * Tests the reading of a server event stream at two levels: readEventLine, which takes whole lines
 * and a state, and EventReader, which takes raw bytes in chunks of any size. Two helpers drive
 * them and collect the finished events in order, so a test compares one list with another. The
 * last two tests pin the limits on a single line and on the data gathered for one event.
 */
#include "api/client/EventReader.h"
#include "api/client/TransportError.h"

#include <gtest/gtest.h>

namespace event_reader_test {

using Event = ZazorClient::ServerEvent;

// Feeds the lines one by one to one reader state and collects the events.
QList<Event> readLines(const QStringList& lines)
{
    // One state serves the whole list: fields gather in it line by line until an empty line
    // completes the event.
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
    // An event without a name is expected as "message". An empty line with nothing gathered gives
    // no event, which is why a second empty line in a row adds nothing.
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

// Feeds `text` in pieces of `size` bytes to one reader.
QList<Event> readInPieces(const QByteArray& text, qsizetype size)
{
    // The reader must outlive the loop, because it holds the bytes of a line that has not ended
    // yet.
    ZazorClient::EventReader reader;
    QList<Event> events;
    // The step must be above zero or the loop would not advance. The last piece may be shorter,
    // since mid() stops at the end of the text.
    for (qsizetype start = 0; start < text.size(); start += size)
        events += reader.feed(text.mid(start, size));
    return events;
}

TEST(ZazorClientEventReader, LinesMaySpanChunks)
{
    // Mixes CRLF and LF line ends. The run of four line feeds ends "data: 2" and leaves three
    // empty lines, of which the first alone completes an event.
    const QByteArray text =
        QStringLiteral("event: dóne\r\ndata: {\"a\":\"ü\"}\n\n: note\ndata: 1\ndata: 2\n\n\n\ndata: last\n\n").toUtf8();
    const QList<Event> expected{
        {QStringLiteral("dóne"), QStringLiteral("{\"a\":\"ü\"}")}, {"message", "1\n2"}, {"message", "last"}};
    // One byte at a time splits every line and every multi-byte character.
    for (const qsizetype size : {qsizetype(1), qsizetype(2), qsizetype(7), text.size()})
        EXPECT_EQ(readInPieces(text, size), expected) << "pieces of " << size;

    ZazorClient::EventReader reader;
    // No line feed has come, so the text is kept and joined with the next chunk.
    EXPECT_TRUE(reader.feed("data: unfinished").isEmpty());
    EXPECT_EQ(reader.feed(" line\n\n"), (QList<Event>{{"message", "unfinished line"}}));
}

TEST(ZazorClientEventReader, RefusesALineLongerThanItsCap)
{
    const qsizetype cap = ZazorClient::EventReader::maxLineLength;
    // "data: " takes 6 bytes, so with cap - 6 letters the line is exactly cap bytes long, line
    // feed not counted.
    const QByteArray longest = "data: " + QByteArray(cap - 6, 'a');
    EXPECT_EQ(readInPieces(longest + "\n\n", 65536), (QList<Event>{{"message", QString(cap - 6, u'a')}}));

    // One byte more fails at that byte, whether the line comes in pieces or
    // whole, and whether or not its line feed has arrived.
    for (const qsizetype size : {qsizetype(65536), cap + 8}) {
        // The longest input here is cap + 3 bytes, so pieces of cap + 8 hand it over in a single
        // feed.
        for (const QByteArray& end : {QByteArray("b"), QByteArray("b\n\n")}) {
            SCOPED_TRACE(testing::Message() << "pieces of " << size << ", ending " << end.size());
            // Caught by hand and not with EXPECT_THROW, because the kind and the message are
            // checked too.
            try {
                readInPieces(longest + end, size);
                ADD_FAILURE() << "the over-long line was read";
            } catch (const ZazorClient::TransportError& error) {
                EXPECT_EQ(error.kind(), ZazorClient::TransportError::Kind::decoding);
                EXPECT_EQ(error.message(), QStringLiteral("a line of the event stream is longer than %1 bytes").arg(cap));
            }
        }
    }
}

TEST(ZazorClientEventReader, RefusesAnEventWhoseLinesTogetherPassItsCap)
{
    // Short data lines without the blank line that ends an event must not
    // gather without bound.
    const qsizetype line = 64 * 1024;
    // Each line has 65536 letters, and the sum below counts the letters without the "data: "
    // prefix.
    const QByteArray dataLine = "data: " + QByteArray(line, 'a') + "\n";
    ZazorClient::EventReader reader;
    qsizetype gathered = 0;
    // The loop condition ends the test even if the reader never throws; EXPECT_THROW then reports
    // the failure.
    EXPECT_THROW(
        {
            while (gathered <= ZazorClient::EventReader::maxEventLength) {
                reader.feed(dataLine);
                // Reached only when feed() returned, so the sum holds accepted data alone.
                gathered += line;
            }
        },
        ZazorClient::TransportError);
    // Guards against refusing too early: at the throw, one more line must have been enough to pass
    // the cap.
    EXPECT_GT(gathered, ZazorClient::EventReader::maxEventLength - line);

    // An event just under the cap still arrives whole.
    ZazorClient::EventReader fresh;
    QByteArray text;
    for (qsizetype n = 0; n < 4; ++n)
        text += dataLine;
    // Four data lines are joined by three line feeds, hence 4 * 65536 + 3 = 262147 characters.
    EXPECT_EQ(fresh.feed(text + "\n").value(0).data.size(), 4 * line + 3);
}

}  // namespace event_reader_test
