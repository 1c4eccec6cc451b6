#pragma once

#include <QtCore/QString>

#include <optional>

// The files of chat messages that are not sent yet (recorded notes,
// attachments), kept in the account's data folder beside its store
// (TalkUnsentFolder) until they are sent or discarded, so that
// leaving a chat or quitting loses none of them. The folder is the user's
// alone (0700, files 0600) and is erased with the account's store. File
// names are made from local ids; a stored name is used only when it is a
// plain file name, so nothing read back reaches outside the folder.
namespace TalkUnsentFiles {

// Moves the file into the account's folder under `name`; the new path, or
// none when it could not be moved (the file then stays where it was). A
// file already there stays.
std::optional<QString> adopt(const QString& accountId, const QString& path, const QString& name);
// Where the kept file of that name lies; none for anything but a plain
// file name.
std::optional<QString> path(const QString& accountId, const QString& name);

}  // namespace TalkUnsentFiles
