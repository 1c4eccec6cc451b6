#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The relevance order of the full-text index, kept in each row's rowid so
// that a search reads its matches in rowid order and stops after what it
// shows: no match beyond that is ranked or read.
//
//     rowid = band << 59 | key << 35 | sequence
//
// - band: space names; then items that are not done, by where the text
//   matched (title, then step, then notes); then done items, likewise;
// - key: fewer words first, then fewer characters: a short text that holds
//   every word is a closer match than a long one;
// - sequence: among equal keys the older row first.
namespace SearchRank {

enum class Band { space = 0, title = 1, step = 2, notes = 3, doneTitle = 4, doneStep = 5, doneNotes = 6 };

// The band of an item row of this kind ("item_title", "item_step" or
// "item_notes"); done items go to the done bands.
Band itemBand(const QString& kind, bool done);

// The first rowid of a band; every rowid of a band lies below the first of
// the next.
qint64 bandStart(Band band);

// The rowids a row of this folded text may take in its band, first to last.
struct Range {
    qint64 first = 0;
    qint64 last = 0;
};
Range rowRange(Band band, const QString& foldedText);

}  // namespace SearchRank
