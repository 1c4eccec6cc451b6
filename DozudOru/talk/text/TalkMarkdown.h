#pragma once

#include "DozudOru/talk/text/TalkStyledText.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

// The small markdown of chat-AI messages: headings, horizontal rules,
// bulleted list items and bold, read line by line (bold never spans lines).
// Nothing else is markdown here: italics, code, links, quotes, numbered
// lists and escapes stay as they were typed, so nothing becomes a link.
// Every view of such a text (bubbles, one-line previews, call summaries)
// reads it through here.
namespace TalkMarkdown {

struct Span {
    QString text;
    bool bold = false;

    bool operator==(const Span&) const = default;
};
using Line = QList<Span>;

// Built once per distinct message text and shared read-only.
struct CachedText {
    TalkStyledText text;
    // The text in chunks of at most eight lines, for long messages; a chunk
    // whose last line is empty ends with a space.
    QList<TalkStyledText> blocks;
};

// Messages longer than this many UTF-8 bytes are shown chunk by chunk.
constexpr int chunkedAboveBytes = 1500;
constexpr int linesPerBlock = 8;

QList<Line> parse(const QString& text);
Line parseLine(const QString& line);
// From the process-wide cache (128 texts, 256,000 UTF-16 units), or built.
std::shared_ptr<const CachedText> cached(const QString& text);
TalkStyledText attributed(const QString& text);
// One line: each line's text trimmed of spaces and tabs, empty ones
// dropped, the rest joined by a space.
QString plainText(const QString& text);
// Whether a view shows the text as chunks rather than one text.
bool showsChunks(const QString& text);

}  // namespace TalkMarkdown
