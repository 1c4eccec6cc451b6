#pragma once

#include <QtCore/QString>

#include <memory>

class SqliteDatabase;

// A start knows its store's file before it makes the store: the file is then
// opened, checked and brought up to date on a thread of its own while the
// window's thread goes on with the window, and the store takes the ready
// connection. Main thread only (the open itself runs aside).
namespace StoreOpenAhead {

// Opens the file at `path` aside; one asked for before is closed.
void begin(const QString& path);
// The connection opened aside to `path`, waiting for the open to end; none
// when nothing was opened for that path or the open failed (the caller opens
// the file itself then, and meets the failure as it would have). An open of
// another file is closed.
std::unique_ptr<SqliteDatabase> take(const QString& path);
// Closes what was opened aside and not taken.
void drop();

}  // namespace StoreOpenAhead
