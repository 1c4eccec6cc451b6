#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The program's one folder for files that live only while they are used:
// media on their way to or from a chat, camera captures, recorded notes,
// thumbnails, exports for sharing. It lies in the user's cache folder
// ("private-temp"), never in the shared temporary folder; the folder and
// every folder made in it are the user's alone (0700), files written here
// are too (0600). Whoever makes a file removes it when done with it; what a
// run left behind goes at the next start (sweep).
namespace PrivateTemp {

// The folder, made when missing and restricted to the user; empty when it
// cannot be made.
QString folder();
// A new, unused path in the folder: `prefix`, a fresh identifier, then
// `suffix` (e.g. ".jpg"). Nothing is created. Empty when the folder cannot
// be made.
QString newPath(const QString& prefix, const QString& suffix = QString());
// A new folder (0700) inside the folder; empty when it cannot be made.
QString newFolder(const QString& prefix);
// Writes `bytes` to `path`, creating it readable by the user only (an
// existing file is restricted too); false when it cannot be written.
bool write(const QString& path, const QByteArray& bytes);
// Copies `source` to `path` as `write` does; false when it cannot.
bool copy(const QString& source, const QString& path);
// Restricts a file that another writer (a recorder, an encoder) made to
// the user; false when its mode cannot be set.
bool userOnly(const QString& path);
// Whether `path` lies inside the folder.
bool contains(const QString& path);
// Removes everything in the folder: called once at start, before anything
// is written, so that what an ended run left does not stay.
void sweep();

}  // namespace PrivateTemp
