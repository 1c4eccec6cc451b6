#pragma once

#include <QtCore/QString>

// The folder beside an account's store that keeps the files of its chat
// messages not sent yet (recorded notes, attachments). It is erased with
// the store (LocalStore::erase).
namespace TalkUnsentFolder {

// Throws LocalStore::Error when there is no application-support folder.
QString path(const QString& accountId);

}  // namespace TalkUnsentFolder
