#pragma once

#include "platform/files/FileFailure.h"

#include <QtCore/QAnyStringView>

#include <chrono>
#include <functional>

class QObject;
class QSettings;
class QVariant;

// Writes to settings only what changes them. QSettings rewrites (and syncs)
// its whole file after any setValue, even one that stores the value it
// already holds; a start that only confirms its settings writes nothing.
namespace SettingsWrite {

// Whether the program can name `key`: the settings name a key without a
// slash at either end or two together. A file damaged by hand may give
// them others (a line they took apart at its carriage returns gives an
// empty key or one of a slash, an empty group a key led by one), which no
// write of theirs gives back apart: it merges them with a key of the same
// name or drops them, so the file they write never holds what they held.
bool canName(const QString& key);

// Stores `value` under `key` unless the settings already hold it (read back
// as the same type: a file gives numbers and flags as text). True when it
// stored.
bool setIfChanged(QSettings& settings, QAnyStringView key, const QVariant& value);

// From now on writes the file of `settings` beside the window. QSettings
// writes its whole file a turn after a change, on the thread it lives on,
// under a lock file, flushing both to the disk: milliseconds, more on a disk
// that trims what a file frees. The file writer (FileWriteBehind) writes it
// instead, through a second object on the same file, which shares the
// first's unsaved changes; the first then finds them written. A change made
// while that write runs is written by the writer after it. Within `hold`
// from now (a start's, when the window reads its settings most) the writer
// leaves that object alone, so that no read of the window waits for its
// lock: each change is written within a tenth of a second to a copy of the
// file that then replaces it, and once the hold has passed the writer
// writes through the second object as above. Every write is found whole
// before it counts: a write the disk does not take (full, read-only) leaves
// the file as it was, the changes stay unwritten in the settings, and the
// writer tries again after `retry`. What is not written yet when the
// settings go is written by syncWhole, which their owner calls then.
void saveBehind(QSettings& settings, std::chrono::milliseconds hold = std::chrono::seconds(2),
                std::chrono::milliseconds retry = std::chrono::seconds(30));

// Writes now, on the calling thread, what `settings` hold that their file
// lacks, after what the file writer has yet to write, as QSettings::sync
// does: but QSettings, on a full disk, puts a file cut short in place of
// the one it replaces and counts that as written, where here the file as it
// was goes back in its place. False when the file does not hold all the
// settings hold; they do not write it themselves as they go then.
bool syncWhole(QSettings& settings);

// Writes now, on the calling thread, what `settings` hold that their file
// lacks, as syncWhole does, for a change whose caller must know at once
// whether the disk took it; a file writer of saveBehind goes on as before.
// False when the file does not hold all the settings hold: it stays as it
// was, and the changes stay unwritten, for the next write to try again.
bool writeNow(QSettings& settings);

// Calls `then` on the thread of `settings`, for as long as `context`
// lives, each time their file is found to hold all they hold after a write:
// one of writeNow, or one of the file writer of saveBehind (its retries
// once room comes back included). A change the disk refused is then on it,
// whichever write put it there.
void whenWhole(QSettings& settings, QObject* context, std::function<void()> then);

// Why the file of `settings` could not take a write that was just refused,
// as the system tells it: a file as large as theirs and a block more is
// tried beside it. A full disk, or a file larger than it may grow, is
// `full`, a folder that takes no new file `readOnlyFolder`, a disk mounted
// read-only `readOnlyDisk`; a disk that takes the trial after all, or any
// other refusal, is `other`.
FileFailure::Kind failureOf(const QSettings& settings);

}  // namespace SettingsWrite
