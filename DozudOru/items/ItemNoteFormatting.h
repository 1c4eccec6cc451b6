#pragma once

#include <QtCore/QString>

#include <memory>
#include <utility>

class QTextDocument;

// The note of an item between its stored form, a Markdown-like text, and
// the rich text the note editor shows.
namespace ItemNoteFormatting {

// The stored note for display: list lines ("-", "+", "*") with a "• "
// bullet, inline Markdown interpreted (bold, italic, code, links), every
// run in the system font and the label colour.
std::unique_ptr<QTextDocument> attributedNote(const QString& stored);

// The stored form of what the editor shows: bold, italic, code and web
// links as Markdown (runs of one style joined; other links become their
// text), typed bullets as "- ", typed numbers kept as typed, lines of a
// native list as "- " or counted "n. ".
QString storedNote(const QTextDocument& document);

// A selection in characters from the start of the document.
struct Selection {
    int start = 0;
    int length = 0;
    bool operator==(const Selection&) const = default;
};

// Puts or takes list markers on the whole lines the selection touches:
// when every such line already starts (after spaces or tabs) with a marker
// of the asked kind, the markers go; otherwise each line gets it in place
// of any marker it had, numbers counting from 1. The returned selection
// covers the lines.
std::pair<std::unique_ptr<QTextDocument>, Selection> toggleList(const QTextDocument& document,
                                                                const Selection& selection, bool numbered);

}  // namespace ItemNoteFormatting
