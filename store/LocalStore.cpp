#include "store/LocalStore.h"

#include "api/client/APIError.h"
#include "store/DecodedItems.h"
#include "store/ItemCountKeeper.h"
#include "store/ItemColumns.h"
#include "store/StoreFileCheck.h"
#include "store/StoreMigrations.h"
#include "store/StorePayload.h"
#include "store/TalkUnsentFolder.h"
#include "store/search/SearchText.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteError.h"
#include "store/sqlite/SqliteWriteTurn.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <algorithm>

#include <sqlite3.h>

namespace local_store {

const char* const walSuffix = "-wal";
const char* const shmSuffix = "-shm";

QString applicationSupportFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw LocalStore::Error(LocalStore::Error::Kind::noFolder, folder);
    return folder;
}

// Letters, digits, "-", ".", "_" and "~" stay; every other byte of the UTF-8
// form becomes %XX ("%" and "/" included), so the name is one file name
// inside the folder whatever the id holds.
QString fileSafe(const QString& id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

}  // namespace local_store

namespace local_store {

// The words of each kind, for logs and for the messages built from them; a
// switch without a default, so that a kind without words does not build.
const char* wordsOf(LocalStore::Error::Kind kind)
{
    using Kind = LocalStore::Error::Kind;
    switch (kind) {
    case Kind::noFolder: return "no application-support folder";
    case Kind::invalidValue: return "invalid stored value";
    case Kind::fileSystem: return "file system error";
    case Kind::cancelled: return "cancelled";
    case Kind::foreignFile: return "the file belongs to another program";
    case Kind::newerFile: return "the file comes from a newer version of this program";
    case Kind::readOnly: return "the file is read-only";
    case Kind::damagedFile: return "the file is damaged";
    }
    return "unknown store error";
}

}  // namespace local_store

LocalStore::Error::Error(Kind kind, QString detail) : kind_(kind), detail_(std::move(detail))
{
    what_ = QByteArray(local_store::wordsOf(kind_)) + ": " + detail_.toUtf8();
}

LocalStore::LocalStore(std::unique_ptr<SqliteDatabase> database)
    : database_(std::move(database)), counts_(std::make_unique<ItemCountKeeper>()),
      decoded_(std::make_unique<DecodedItems>())
{
    database_->setCommitListener([this](const QSet<QString>& tables) { publishCommit(tables); });
    // The reads of one turn of the store's event loop share their decodes.
    decoded_->setBurstStarts([this] {
        QMetaObject::invokeMethod(this, [this] { decoded_->endBurst(); }, Qt::QueuedConnection);
        return true;
    });
}

LocalStore::~LocalStore() = default;

bool LocalStore::isOutOfSpace(const std::exception& error)
{
    const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
    return sqlite && SqliteDatabase::isOutOfSpace(*sqlite);
}

// A file that cannot be opened for writing (read-only, or no room on the
// disk for its log) is refused: the store has one writer, and a store that
// could only read would refuse every change the user makes.
std::unique_ptr<LocalStore> LocalStore::open(const std::optional<QString>& path)
{
    std::unique_ptr<SqliteDatabase> database;
    try {
        database = path ? StoreFileCheck::open(*path) : std::make_unique<SqliteDatabase>(path);
        StoreMigrations::run(*database);
        database->beginLogAside();
    } catch (const SqliteError& error) {
        // Said with the file's place, which SQLite's message lacks: the
        // user may restore it from a copy.
        if (path && error.code() == SQLITE_CORRUPT)
            throw Error(Error::Kind::damagedFile, *path);
        throw;
    }
    std::unique_ptr<LocalStore> store(new LocalStore(std::move(database)));
    store->installChangeLog();
    store->path_ = path;
    return store;
}

std::shared_ptr<SqliteDatabase> LocalStore::asideReader()
{
    if (asideReader_ || !path_ || asideReaderFailed_)
        return asideReader_;
    try {
        asideReader_ = std::make_shared<SqliteDatabase>(path_, SqliteDatabase::Access::readOnly);
    } catch (const SqliteError&) {
        // The window's own connection reads everything then, as before.
        asideReaderFailed_ = true;
    }
    return asideReader_;
}

void LocalStore::close()
{
    // A read aside that is under way keeps its connection until it ends.
    asideReader_.reset();
    path_.reset();
    database_->close();
}

QString LocalStore::databaseURL(const QString& id)
{
    return QDir(local_store::applicationSupportFolder()).filePath(databaseFileName(id));
}

QString LocalStore::databaseFileName(const QString& id)
{
    return QStringLiteral("zazor-") + local_store::fileSafe(id) + QStringLiteral(".sqlite");
}

QString LocalStore::databaseFolder()
{
    return local_store::applicationSupportFolder();
}

qint64 LocalStore::databaseSize(const QString& id)
{
    QString path;
    try {
        path = databaseURL(id);
    } catch (const Error&) {
        return 0;
    }
    qint64 total = 0;
    for (const char* suffix : {"", local_store::walSuffix, local_store::shmSuffix}) {
        const QFileInfo info(path + QLatin1String(suffix));
        if (info.isFile())
            total += info.size();
    }
    return total;
}

void LocalStore::erase(const QString& id)
{
    QString path;
    try {
        path = databaseURL(id);
    } catch (const Error&) {
        return;
    }
    QDir(assistantVoiceFolder(id)).removeRecursively();
    QDir(TalkUnsentFolder::path(id)).removeRecursively();
    for (const char* suffix : {"", local_store::walSuffix, local_store::shmSuffix, SqliteWriteTurn::fileSuffix})
        QFile::remove(path + QLatin1String(suffix));
}

void LocalStore::resetForResync()
{
    database_->write([](SqliteTransaction& tx) {
        tx.run("DELETE FROM item");
        tx.run("DELETE FROM meta WHERE key IN ('cursor', 'spaces', 'syncedAt', 'guestReconciledAt', 'deviceId')");
        tx.run("DELETE FROM calendar_cache");
        tx.run("DELETE FROM search_index WHERE kind IN ('item_title', 'item_notes', 'item_step')");
    });
}

void LocalStore::removeGuestData()
{
    database_->write([](SqliteTransaction& tx) {
        const bool isGuest = readMeta(QStringLiteral("localUser"), tx).has_value();
        const bool bound = readMeta(QStringLiteral("localTransferOwner"), tx).has_value();
        SqliteQuery count = tx.query("SELECT count(*) FROM outbox");
        count.next();
        const bool queued = count.integer(0) != 0;
        if (!isGuest || bound || queued)
            throw ZazorClient::APIError(409, QStringLiteral("local_transfer_account_mismatch"),
                                        QStringLiteral("Guest data cannot be removed"));
        // The search rows go too: left behind they would keep the guest's
        // texts in the file after the data is gone.
        tx.execute("DELETE FROM item; DELETE FROM space; DELETE FROM meta; DELETE FROM outbox;"
                   " DELETE FROM calendar_cache; DELETE FROM search_index");
    });
}

// `refId` is column c1 of the full-text table's content table, which the
// "v5-search-lookup" migration indexes: a delete picks its rows by rowid from
// there instead of reading every row of the index.
void LocalStore::unindexItem(const QString& id, SqliteTransaction& tx)
{
    tx.run("DELETE FROM search_index WHERE rowid IN (SELECT id FROM search_index_content WHERE c1 = ?)"
           " AND kind IN ('item_title', 'item_notes', 'item_step')",
           id);
}

void LocalStore::unindexSpace(const QString& id, SqliteTransaction& tx)
{
    tx.run("DELETE FROM search_index WHERE rowid IN (SELECT id FROM search_index_content WHERE c1 = ?)"
           " AND kind = 'space'",
           id);
}

void LocalStore::insertSpaceIndexRow(const Space& space, SqliteTransaction& tx)
{
    insertIndexRow(QStringLiteral("space"), space.id, std::nullopt, SearchText::fold(space.name), tx);
}

void LocalStore::indexItem(const Item& item, SqliteTransaction& tx)
{
    unindexItem(item.id, tx);
    insertItemIndexRows(item, tx);
}

void LocalStore::insertItemIndexRows(const Item& item, SqliteTransaction& tx)
{
    const QString title = QStringLiteral("item_title");
    insertIndexRow(title, item.id, std::nullopt, SearchText::fold(item.title), tx);
    if (item.notes && !item.notes->isEmpty()) {
        const QString notes = QStringLiteral("item_notes");
        insertIndexRow(notes, item.id, std::nullopt, SearchText::fold(*item.notes), tx);
    }
    const QString stepKind = QStringLiteral("item_step");
    for (const ItemStep& step : item.allSteps()) {
        if (!step.title.isEmpty())
            insertIndexRow(stepKind, item.id, step.id, SearchText::fold(step.title), tx);
    }
}

void LocalStore::insertIndexRow(const QString& kind, const QString& refId, const std::optional<QString>& stepId,
                                const QString& foldedText, SqliteTransaction& tx)
{
    tx.run("INSERT INTO search_index (kind, refId, stepId, text) VALUES (?, ?, ?, ?)", kind, refId, stepId, foldedText);
}

void LocalStore::deleteItemRows(const QString& id, SqliteTransaction& tx)
{
    unindexItem(id, tx);
    tx.run("DELETE FROM item WHERE id = ?", id);
}

void LocalStore::replaceItemRow(const Item& item, SqliteTransaction& tx)
{
    const ItemColumns row = ItemColumns::of(item);
    // Deleted first rather than replaced on conflict, which would remove the
    // old row without the delete trigger that keeps the item tallies.
    tx.run("DELETE FROM item WHERE id = ?", row.id);
    tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload,"
           " dueAt, completedAt, createdAt, undated, movable, repeats, audience, remindAt, important, assigned, area)"
           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           row.id, row.spaceId, row.status, row.assigneeId, row.version, row.payload, row.dueAt, row.completedAt,
           row.createdAt, row.undated, row.movable, row.repeats, row.audience, row.remindAt, row.important,
           row.assigned, row.area);
    indexItem(item, tx);
}

// One statement and one parameter however many ids there are (a "?" per id
// would hit SQLite's variable limit).
QString LocalStore::idArray(const QStringList& ids)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

void LocalStore::writeMeta(const QString& key, const QString& value, SqliteTransaction& tx)
{
    tx.run("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", key,
           value);
}

std::optional<QString> LocalStore::readMeta(const QString& key, SqliteTransaction& tx)
{
    SqliteQuery query = tx.query("SELECT value FROM meta WHERE key = ?", key);
    if (!query.next())
        return std::nullopt;
    return query.text(0);
}
