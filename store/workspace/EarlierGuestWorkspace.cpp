/*
 * Goes through the store files of a folder, opens each one read-only and keeps the best candidate
 * that is still a guest's workspace. `read` turns a file into a candidate or nothing and logs the
 * errors it catches; `find` ranks the candidates, and `reopenableUser` turns down one that is
 * bound to an account. The write time decides between candidates that `named` does not tell apart.
 */
#include "store/workspace/EarlierGuestWorkspace.h"

#include "api/client/JsonDecodingError.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteError.h"
#include "store/sqlite/SqliteQuery.h"
#include "store/sqlite/SqliteTransaction.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(logEarlierGuest, "app.zazor.client.store.guest")

namespace earlier_guest_workspace {

struct Candidate {
    EarlierGuestWorkspace workspace;
    QDateTime written;
};

std::optional<QString> meta(SqliteTransaction& tx, const char* key)
{
    SqliteQuery query = tx.query("SELECT value FROM meta WHERE key = ?", QString::fromLatin1(key));
    if (!query.next())
        return std::nullopt;
    return query.text(0);
}

// When the file or its log was last written: a store in use keeps its
// latest commits in the log.
QDateTime written(const QString& path)
{
    QDateTime last = QFileInfo(path).lastModified();
    const QFileInfo log(path + QStringLiteral("-wal"));
    if (log.exists() && log.lastModified() > last)
        last = log.lastModified();
    return last;
}

// Read without writing anything (not even the switch of journal that an
// opening for writing makes), so that a file passed over stays as it was.
std::optional<Candidate> read(const QString& path)
{
    // Before the reading, which may make the log beside the file.
    const QDateTime last = written(path);
    try {
        SqliteDatabase database(path, SqliteDatabase::Access::readOnly);
        return database.read([&](SqliteTransaction& tx) -> std::optional<Candidate> {
            const std::optional<QString> stored = meta(tx, "localUser");
            // The presence of the completion key is enough to pass the file over; its value is not
            // looked at.
            if (!stored || meta(tx, "localTransferComplete"))
                return std::nullopt;
            Candidate found{{AuthUser::fromJson(QJsonDocument::fromJson(stored->toUtf8()).object()),
                             meta(tx, "localTransferOwner")},
                            last};
            // The file name must be the one made from the user's id, so a renamed copy of a store
            // does not become a second candidate for the same user.
            if (LocalStore::databaseFileName(found.workspace.user.id) != QFileInfo(path).fileName())
                return std::nullopt;
            return found;
        });
    } catch (const SqliteError& error) {
        qCInfo(logEarlierGuest) << "passed over a store that cannot be read:" << error.what();
    } catch (const JsonDecodingError& error) {
        qCInfo(logEarlierGuest) << "passed over a store whose guest does not decode:" << error.what();
    } catch (const LocalStore::Error& error) {
        qCInfo(logEarlierGuest) << "passed over a store:" << error.what();
    }
    return std::nullopt;
}

}  // namespace earlier_guest_workspace

std::optional<EarlierGuestWorkspace> EarlierGuestWorkspace::find(const QString& folder, const QStringList& named)
{
    using namespace earlier_guest_workspace;
    std::optional<Candidate> best;
    const QStringList files = QDir(folder).entryList({QStringLiteral("zazor-*.sqlite")}, QDir::Files);
    for (const QString& file : files) {
        std::optional<Candidate> found = read(QDir(folder).filePath(file));
        if (!found)
            continue;
        const bool isNamed = named.contains(found->workspace.user.id);
        const bool bestNamed = best && named.contains(best->workspace.user.id);
        // A named user beats an unnamed one whatever the times. If A is named and written on
        // Monday and B is unnamed and written on Tuesday, A stays; if neither is named, B replaces
        // A. On equal times the file listed first stays.
        if (!best || (isNamed && !bestNamed) || (isNamed == bestNamed && found->written > best->written))
            best = std::move(found);
    }
    if (!best)
        return std::nullopt;
    return std::move(best->workspace);
}

std::optional<EarlierGuestWorkspace> EarlierGuestWorkspace::find(const QStringList& named)
{
    try {
        return find(LocalStore::databaseFolder(), named);
    } catch (const LocalStore::Error&) {
        // An error from looking up the folder gives the same answer as a folder without a
        // workspace, so callers have one case to handle.
        return std::nullopt;
    }
}

std::optional<AuthUser> EarlierGuestWorkspace::reopenableUser()
{
    const std::optional<EarlierGuestWorkspace> found = find();
    // Tested after the choice is made: a best candidate bound to an account gives no user, and the
    // others are not tried.
    if (!found || found->transferAccount)
        return std::nullopt;
    return found->user;
}
