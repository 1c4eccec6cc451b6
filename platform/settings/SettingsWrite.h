#pragma once

#include <QtCore/QAnyStringView>

#include <chrono>

class QSettings;
class QVariant;

// Writes to settings only what changes them. QSettings rewrites (and syncs)
// its whole file after any setValue, even one that stores the value it
// already holds; a start that only confirms its settings writes nothing.
namespace SettingsWrite {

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
// writes through the second object as above. What is not written yet when
// the settings go, they write themselves.
void saveBehind(QSettings& settings, std::chrono::milliseconds hold = std::chrono::seconds(2));

}  // namespace SettingsWrite
