/*
 * Names the folder by appending a suffix to the database's path.
 */
#include "store/TalkUnsentFolder.h"

#include "store/LocalStore.h"

QString TalkUnsentFolder::path(const QString& accountId)
{
    return LocalStore::databaseURL(accountId) + QStringLiteral(".talk-unsent");
}
