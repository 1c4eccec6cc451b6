#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The program's own folders under the user's home (its data, cache and
// configuration folders, as the application's names place them) are the
// user's alone: the folders 0700, what is in them 0600, whatever the
// umask. On a family computer another account reads nothing of them.
namespace ProfileFolders {

// The data, cache and settings folders, each once; none without a home.
QStringList folders();
// Makes each folder when missing, restricted to the user, and makes the
// settings file, restricted too, when it is missing (a save of the settings
// keeps the mode of the file it replaces). Called at start, before the
// settings or the store are written; the settings file's name is taken
// here for the later calls.
void prepare();
// Takes the rights of others from every folder and file below the folders:
// what an earlier build made with the usual umask. Symbolic links are left
// as they are and not followed.
void tighten();

}  // namespace ProfileFolders
