#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

class QObject;

// Saves files on a worker thread, one at a time and in the order asked, so
// that the window's thread never waits for the disk: each save is flushed
// to it before it replaces the file, which can take milliseconds on a busy
// disk. A file asked for again before its save began is saved once, with
// the newest contents, and a removal replaces a save not yet begun; so does
// a newer change of any kind.
namespace FileWriteBehind {

// Saves what `contents` returns, called on the worker, as the file at
// `path`, making its folder; the values `contents` holds are read there.
// A file that cannot be written stays as it was.
void save(const QString& path, std::function<QByteArray()> contents);
// Removes the file at `path`, after the saves asked before.
void remove(const QString& path);
// Changes the file at `path` by `work`, on the worker, in turn with its
// saves: for a change that reads the file first (a merge with what others
// wrote there). `work` handles its own failures.
void change(const QString& path, std::function<void()> work);
// Waits until every save and removal asked so far is done: before a file
// is read on the calling thread, or before the program ends.
void settle();
// Runs `read` on the worker once every save and removal asked so far is
// done, then what it returns on the main thread, unless `context` is gone
// by then: a read that must follow the writes on their way, by a thread
// that must not wait for the disk. settle() waits for it too. Main thread
// only.
void readAfterSaves(QObject* context, std::function<std::function<void()>()> read);

}  // namespace FileWriteBehind
