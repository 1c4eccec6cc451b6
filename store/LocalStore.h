#pragma once

#include "ZazorKit/exchange/WidgetListCounts.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "store/ItemChange.h"
#include "store/ItemListCounts.h"
#include "store/search/SearchResults.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DecodedItems;
class ItemCountKeeper;
class SqliteDatabase;
class SqliteTransaction;

// The local database of one account or guest workspace: items, spaces, the
// key-value table "meta", the outbox of changes not yet accepted by the
// service, a full-text index and a cache of calendar pages, in one SQLite
// file "zazor-<id>.sqlite" in the application-support folder (or in memory).
//
// Every operation below is synchronous and runs as one transaction of the
// store's single writer: its statements commit together or not at all, and
// none is held across an asynchronous wait. Errors are the database's
// (SqliteError), the JSON decoder's (JsonDecodingError), LocalStore::Error,
// or ZazorClient::APIError where an operation says so.
//
// Items and spaces are kept as their JSON (Item::toJson, Space::toJson) in a
// `payload` column; a few item fields are repeated in columns for filtering.
// Item rows are written through one versioned upsert that never lets a lower
// `version` replace a higher one (upsertItemRow), except for the optimistic
// state of a queued local edit (enqueue) and for settling it (resolve).
//
// After each commit that changed rows the store emits committed() with the
// tables written; the observe… sequences are built on it. A commit that
// changed item rows first emits itemsChanged() with each row's columns
// before and after (ItemChange), so that observers follow the change by
// reading only the rows it names, and counts kept from it read nothing.
//
// Whoever opens a store owns it; the sync engine and the local workspace
// hold references and never close it.
class LocalStore : public QObject {
    Q_OBJECT
public:
    // One queued change as read for pushing.
    struct QueuedMutation {
        qint64 seq = 0;
        QString mutationId;
        QString itemId;
        // The mutation JSON exactly as it was built.
        QByteArray body;

        bool operator==(const QueuedMutation&) const = default;
    };

    // Which items a read or an observation returns.
    class Filter {
    public:
        enum class Kind { space, open, all, day };

        // The items of one space.
        static Filter space(const QString& spaceId) { return Filter(Kind::space, spaceId); }
        // The open items; with an assignee only those assigned to that user.
        static Filter open(const std::optional<QString>& assignee = std::nullopt)
        {
            return Filter(Kind::open, assignee);
        }
        static Filter all() { return Filter(Kind::all, std::nullopt); }
        // What a day's timeline and its completions need, `from` and `to`
        // both inside: every repeating item, the items with a start time or
        // a schedule due from `from` on, and the items due or completed
        // within the day. Read through the indexes of those columns.
        static Filter day(const QDateTime& from, const QDateTime& to)
        {
            return Filter(Kind::day, std::nullopt, std::pair{from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch()});
        }

        Kind kind() const { return kind_; }
        // Whether the filter takes the item (what the read of it tests).
        bool matches(const Item& item) const;
        // The space id of `space`, the assignee of `open`.
        const std::optional<QString>& argument() const { return argument_; }
        // In milliseconds since 1970: the window of `day`.
        const std::optional<std::pair<qint64, qint64>>& window() const { return window_; }

        bool operator==(const Filter&) const = default;

    private:
        Filter(Kind kind, std::optional<QString> argument, std::optional<std::pair<qint64, qint64>> window = std::nullopt)
            : kind_(kind), argument_(std::move(argument)), window_(window)
        {
        }
        Kind kind_;
        std::optional<QString> argument_;
        std::optional<std::pair<qint64, qint64>> window_;
    };

    // A space by its id, or the personal space (the first stored space whose
    // kind is "personal").
    class SpaceLookup {
    public:
        static SpaceLookup id(const QString& spaceId) { return SpaceLookup(spaceId); }
        static SpaceLookup personal() { return SpaceLookup(std::nullopt); }

        bool isPersonal() const { return !spaceId_; }
        const std::optional<QString>& spaceId() const { return spaceId_; }
        bool matches(const Space& space) const;

        bool operator==(const SpaceLookup&) const = default;

    private:
        explicit SpaceLookup(std::optional<QString> spaceId) : spaceId_(std::move(spaceId)) {}
        std::optional<QString> spaceId_;
    };

    // A cached calendar answer and when it was fetched.
    struct CalendarPage {
        QByteArray payload;
        QDateTime fetchedAt;

        bool operator==(const CalendarPage&) const = default;
    };

    class Error;

    // The service's list of spaces, asked for when a lookup misses locally.
    using FetchSpaces = std::function<QCoro::Task<QList<Space>>()>;

    // ---- Files ---------------------------------------------------------------

    // "zazor-" + id + ".sqlite" in the application-support folder, which is
    // made when missing. An id that is not a plain file-name word is
    // percent-encoded, so that no id can reach outside the folder. Throws
    // Error::noFolder.
    static QString databaseURL(const QString& id);
    // The folder of those files, made when missing. Throws Error::noFolder.
    static QString databaseFolder();
    // The name alone of the file of that id.
    static QString databaseFileName(const QString& id);
    // Opens or creates the database at `path` (write-ahead logging on), or a
    // private in-memory database without one, and runs the migrations that
    // have not run yet. An existing file is checked first and left untouched
    // when refused (StoreFileCheck): Error::foreignFile, Error::newerFile,
    // Error::readOnly for a file that may not be written,
    // Error::damagedFile for a file SQLite finds malformed. A writable file
    // that a killed writer left with a journal is first put back to its last
    // committed state. Throws SqliteError when the file cannot be opened for
    // writing (a full disk among others) or migrated; no store exists then.
    static std::unique_ptr<LocalStore> open(const std::optional<QString>& path = std::nullopt);
    ~LocalStore() override;
    // Whether `error`, thrown by a store, says that the disk has no room
    // (SQLite's own, at a write, an opening or a migration).
    static bool isOutOfSpace(const std::exception& error);

    // Closes the connection; every later operation throws.
    void close();
    // Bytes of the database file and its "-wal" and "-shm" files; 0 for what
    // is missing. Never throws.
    static qint64 databaseSize(const QString& id);
    // Deletes the voice folder, then the database file and its "-wal",
    // "-shm" and "-lock" files. Never throws. The store of that id must not be open.
    static void erase(const QString& id);

    // Before a full resynchronisation: empties the items, their search rows,
    // the calendar cache and the sync engine's own meta keys ("cursor",
    // "spaces", "syncedAt", "guestReconciledAt", "deviceId": the next push
    // makes a new device id). Spaces, their search rows, the outbox and the
    // other subsystems' meta keys stay: they hold what is still to be sent
    // or shown (a queued finance change, a rejected edit's text), which the
    // service cannot give back.
    void resetForResync();
    // Removes every record of a guest workspace that never moved into an
    // account, search rows included. Throws ZazorClient::APIError 409
    // "local_transfer_account_mismatch" (and removes nothing) when the store
    // holds no guest user ("localUser"), is bound to an account
    // ("localTransferOwner") or still has queued changes.
    void removeGuestData();

    // ---- Outbox and optimistic edits -----------------------------------------

    // Queues a mutation and shows its effect at once. A mutation id already
    // queued changes nothing, so repeating an enqueue is harmless. The first
    // queued change of an item records the stored item as its base. With
    // `deletes` the item row and its search rows go; else `item` (when
    // given) replaces the row whatever its version.
    void enqueue(const QString& mutationId, const QString& itemId, const QByteArray& body,
                 const std::optional<Item>& item, bool deletes);
    // The first `limit` queued mutations in queue order.
    QList<QueuedMutation> pending(int limit);
    bool hasMutation(const QString& mutationId);
    bool hasPending(const QString& itemId);
    // The set of items with queued changes: now, then after every committed
    // change of the outbox.
    QCoro::AsyncGenerator<QSet<QString>> observePendingItemIds();
    // Settles a pushed mutation: removes it from the outbox and moves the
    // item to the newest known state. `item` is the service's copy; `revert`
    // puts the base back when nothing else is queued for the item; `dropItem`
    // deletes the local item. An id that is not queued changes nothing.
    void resolve(const QString& mutationId, const std::optional<Item>& item, bool revert, bool dropItem);
    // Writes pulled items (rebasing those with queued changes instead of
    // overwriting them) and removes the deleted ones.
    void applyServerItems(const QList<Item>& items, const QStringList& deletedIds);
    // Takes over the queue of another store of the same user: the number of
    // mutations newly queued here. Repeating it is harmless. Throws
    // ZazorClient::APIError 409 "merge_pending_collision" (and changes
    // nothing) when a mutation id is already known here with another body.
    int mergePending(LocalStore& source);

    // ---- Items ------------------------------------------------------------------

    // Items by filter in descending id order; one undecodable payload fails
    // the whole read.
    QList<Item> items(const Filter& filter);
    // items(filter) now, then again after every committed change of items;
    // after a change only the changed rows are read and merged in.
    QCoro::AsyncGenerator<QList<Item>> observeItems(Filter filter);
    // Until the returned handle goes, the items decoded in the present burst
    // of reads stay kept (see DecodedItems), so that reads that follow one
    // another over many turns (a screen's list, then every item) decode each
    // row once; the burst ends at the turn after the last handle went.
    std::shared_ptr<void> holdDecoded();
    // The stored items of these ids, in descending id order.
    QList<Item> itemsByIds(const QStringList& ids);
    // Which of these ids the store holds an item of, decoding nothing.
    QSet<QString> storedItemIds(const QStringList& ids);
    // Whether any item is stored.
    bool hasItems();
    // The open items with a reminder time after `after`, earliest first (by
    // id among equal times), at most `limit` of them from the `offset`th on,
    // through the index on that time.
    QList<Item> itemsToRemind(const QDateTime& after, int limit, int offset = 0);
    // How many open items concerning the user are due by `end`, overdue
    // ones included; counted once through the index of due times, then
    // kept from the changes.
    qint64 openDueCount(const QDateTime& end, const QString& userId);
    // The sidebar's counts for the signed-in user `me`, counted through the
    // index of open items; the caller keeps them with ItemListCounts::apply.
    ItemListCounts itemListCounts(const std::optional<QString>& me);
    std::optional<Item> item(const QString& id);
    QCoro::AsyncGenerator<std::optional<Item>> observeItem(QString id);
    // Writes the item unless the stored row has a higher version.
    void upsertItem(const Item& item);
    // upsertItem and one meta entry in one transaction.
    void upsertItemSetMeta(const Item& item, const QString& key, const QString& value);
    void deleteItem(const QString& id);
    // Deletes every item of these spaces (their queued changes stay).
    void deleteItemsOfSpaces(const QStringList& spaceIds);
    // Makes the stored items of a space equal to `items`.
    void replaceItemsOfSpace(const QList<Item>& items, const QString& spaceId);
    // Writes the moved items (already carrying their new space), points the
    // guest's completion records ("localCompletions") at their new space and
    // deletes the space. Throws Error::invalidValue when those records are
    // not an array of objects.
    void moveItemsAndDeleteSpace(const QList<Item>& items, const QString& spaceId);

    // ---- Spaces -----------------------------------------------------------------

    // Replaces every stored space with `spaces`, in this order.
    void saveSpaces(const QList<Space>& spaces);
    QList<Space> spaces();
    QCoro::AsyncGenerator<QList<Space>> observeSpaces();
    // The stored space that `lookup` names; when none is stored, the
    // service's list from `fetch` is saved (even when empty) and searched.
    // Throws fetch's error, and Error::cancelled when the store went away
    // during the fetch (nothing is saved then).
    QCoro::Task<std::optional<Space>> findSpace(SpaceLookup lookup, FetchSpaces fetch);
    // The space onboarding made first ("onboarding.firstSpaceId"), else the
    // personal space; found as findSpace does.
    QCoro::Task<std::optional<Space>> firstSpace(FetchSpaces fetch);
    void setFirstSpaceId(const std::optional<QString>& spaceId);

    // ---- Key-value records ----------------------------------------------------

    std::optional<QString> meta(const QString& key);
    // No value deletes the key.
    void setMeta(const QString& key, const std::optional<QString>& value);
    // Whether anything of a guest workspace was moved into an account.
    bool hasLocalTransferAcks();
    // Binds a guest store to the account it moves into. Another account may
    // take it over only while nothing has been moved; else throws
    // ZazorClient::APIError 409 "local_transfer_account_mismatch".
    void claimLocalTransfer(const QString& accountId);
    // Writes a transfer's meta entry only while the store is bound to that
    // account; else throws the same mismatch error.
    void recordLocalTransferAck(const QString& accountId, const QString& key, const QString& value);

    // ---- Calendar cache (the 24 latest pages) ------------------------------------

    void cacheCalendar(const QString& key, const QDateTime& fetchedAt, const QByteArray& page);
    std::optional<CalendarPage> cachedCalendar(const QString& key);

    // ---- Chat cache ----------------------------------------------------------------
    // The rows are JSON payloads the chat screens write and read; the store
    // keeps their order and when they were saved.

    // A saved copy: its time, the head payload (the list's configuration or
    // the conversation's thread) and its rows in order.
    struct TalkRows {
        QDateTime savedAt;
        QByteArray head;
        QList<QByteArray> rows;

        bool operator==(const TalkRows&) const = default;
    };
    // Replaces the chat list's copy.
    void saveTalkList(const QDateTime& savedAt, const QByteArray& config, const QList<QByteArray>& threads);
    std::optional<TalkRows> talkList();
    void deleteTalkList();
    // Replaces a conversation's copy: its thread and its messages by sequence number.
    void saveTalkHistory(const QString& threadId, const QDateTime& savedAt, const QByteArray& thread,
                         const QList<std::pair<qint64, QByteArray>>& messages);
    // The copy with its newest `limit` messages, oldest first.
    std::optional<TalkRows> talkHistory(const QString& threadId, int limit);
    // A page of cached messages, oldest first: the newest `limit` below
    // `before`, or the newest of all without it.
    QList<QByteArray> talkMessages(const QString& threadId, std::optional<qint64> before, int limit);
    // Forgets a conversation: its copy and its messages.
    void deleteTalkHistory(const QString& threadId);

    // ---- Assistant voice recordings (files beside the database) ---------------

    // The SHA-256 of the text's UTF-8 bytes in lowercase hexadecimal: a safe
    // file name for an id of any form.
    static QString voiceName(const QString& text);
    static QString assistantVoiceFolder(const QString& id);
    // Where the recording of a message lies (whether or not it exists).
    static QString assistantVoiceURL(const QString& id, const QString& chatId, const QString& messageId);
    // Writes the recording atomically, replacing an older one of the message.
    // Throws Error::fileSystem.
    static void saveAssistantVoice(const QByteArray& wav, const QString& id, const QString& chatId,
                                   const QString& messageId);
    // Never throws.
    static void removeAssistantVoiceChat(const QString& id, const QString& chatId);
    // Deletes recordings older than `keepDays` (0 or less keeps all) and the
    // chat folders left empty. Never throws.
    static void pruneAssistantVoice(const QString& id, int keepDays, const QDateTime& now);
    // Bytes of every file under the voice folder. Never throws.
    static qint64 assistantVoiceSize(const QString& id);

    // ---- Search -----------------------------------------------------------------

    // Items and spaces whose indexed texts hold every word typed as a word
    // prefix, in the full-text index's own rank (best first): items not done
    // before done ones, each item once with its best match (title, then
    // step, then notes); each list cut to `limit`. The index rows' contents
    // and their items are read a block at a time in rank order, up to the
    // block that completes what is shown; below it only the rows that could
    // still change the answer are looked for. A text without a searchable
    // word answers SearchResults::empty() without reading.
    SearchResults search(const QString& text, int limit);
    // Reads of the search inside its transaction: the stored items and
    // spaces of `ids` that decode, by id (none for no ids, without a
    // statement).
    static QHash<QString, Item> itemsById(const QStringList& ids, SqliteTransaction& tx);
    static QHash<QString, Space> spacesById(const QStringList& ids, SqliteTransaction& tx);

    // ---- Widget snapshot ---------------------------------------------------------

    // The day a widget snapshot describes (WidgetSnapshot::dayOf), its
    // instant, the user it is for and the longest list it holds.
    struct WidgetDay {
        QDateTime todayStart;
        QDateTime tomorrowStart;
        QDateTime now;
        QString userId;
        int limit = 0;
    };
    // What WidgetSnapshot::build with counts needs.
    struct WidgetItems {
        // In descending id order, as items() gives them.
        QList<Item> items;
        WidgetListCounts counts;
    };
    // The items of the day's widget lists that concern the user
    // (Item::concerns): the first `limit` of each list in its own order (the
    // open list's overdue part and its part of the day apart), the three
    // tips, and the full size of each list. The lists are read through the
    // indexes of the item columns in ItemColumns, so the cost follows `limit`
    // and the counts decode nothing; a payload read that does not decode
    // fails the read.
    WidgetItems widgetItems(const WidgetDay& day);
    // The same, read through a connection of its own on a worker when the
    // store is large, and at once, within the call, when it is small; none
    // when the store went meanwhile.
    QCoro::Task<std::optional<WidgetItems>> widgetItemsAside(WidgetDay day);

    // ---- Building blocks inside a caller's transaction --------------------------

    // Rewrites the item's search rows.
    static void indexItem(const Item& item, SqliteTransaction& tx);
    // The versioned row write: nothing happens when the stored row has a
    // higher version; when the row changed its search rows are rewritten.
    static void upsertItemRow(const Item& item, SqliteTransaction& tx);
    // A stretch of a read in descending id order: the rows below `below`
    // (from the top when none), at most `rows` of them (all when negative).
    // A read fills in how many rows it went through and the last one's id.
    struct ItemsPage {
        std::optional<QString> below;
        qint64 rows = -1;
        qint64 read = 0;
        QString lastId;
    };
    // With `decoded`, rows already decoded are taken from there.
    static QList<Item> fetchItems(const Filter& filter, SqliteTransaction& tx, DecodedItems* decoded = nullptr,
                                  ItemsPage* page = nullptr);
    // Makes the server copy the base of the item's first queued change and
    // lets the local row take its attachments, when it is not older.
    static void rebaseFirstPending(const Item& server, SqliteTransaction& tx);

    // The access layer (tests inject faults through it).
    SqliteDatabase& database() { return *database_; }
    // A read-only connection of its own to the store's file, opened at the
    // first call, for reads made on a worker beside the window's: none for a
    // store in memory, one opened read-only, or once opening it failed.
    std::shared_ptr<SqliteDatabase> asideReader();

Q_SIGNALS:
    // After every commit that changed item rows, before committed().
    void itemsChanged(const ItemChanges& changes);
    // After every commit that changed rows: the tables written, sorted.
    void committed(const QStringList& tables);

private:
    friend class StoreMigrations;

    explicit LocalStore(std::unique_ptr<SqliteDatabase> database);

    // The log of item changes (triggers into a temporary table), read back
    // before each commit; a store that writes installs it once opened, and
    // its first write makes the table and the triggers.
    void installChangeLog();
    static ItemChanges readChangeLog(SqliteTransaction& tx);
    void publishCommit(const QSet<QString>& tables);

    // Search rows, found through the index on their reference (never by a
    // scan of the whole full-text table).
    static void unindexItem(const QString& id, SqliteTransaction& tx);
    static void unindexSpace(const QString& id, SqliteTransaction& tx);
    static void insertItemIndexRows(const Item& item, SqliteTransaction& tx);
    static void insertSpaceIndexRow(const Space& space, SqliteTransaction& tx);
    static void insertIndexRow(const QString& kind, const QString& refId, const std::optional<QString>& stepId,
                               const QString& foldedText, SqliteTransaction& tx);
    static void deleteItemRows(const QString& id, SqliteTransaction& tx);
    static void replaceItemRow(const Item& item, SqliteTransaction& tx);
    static void writeMeta(const QString& key, const QString& value, SqliteTransaction& tx);
    static std::optional<QString> readMeta(const QString& key, SqliteTransaction& tx);
    static void saveSpaces(const QList<Space>& spaces, SqliteTransaction& tx);
    static QHash<QString, QString> spaceNames(const QSet<QString>& ids, SqliteTransaction& tx);
    // Ids as one JSON array, for "IN (SELECT value FROM json_each(?))".
    static QString idArray(const QStringList& ids);
    static SearchResults runSearch(const QString& query, int limit, SqliteTransaction& tx);
    [[noreturn]] static void failTransferMismatch();

    std::unique_ptr<SqliteDatabase> database_;
    // The file of a store that writes, for its reader aside; none once closed.
    std::optional<QString> path_;
    std::shared_ptr<SqliteDatabase> asideReader_;
    bool asideReaderFailed_ = false;
    // The changes of the transaction about to commit.
    ItemChanges stagedChanges_;
    std::unique_ptr<ItemCountKeeper> counts_;
    std::unique_ptr<DecodedItems> decoded_;
};

// Failures of the store's own: a folder that cannot be had, a stored value
// of the wrong shape, a file that cannot be written, a lookup whose store
// went away while it waited, a database file that is another program's or a
// newer version's, a change to a read-only file, a file of ours that SQLite
// finds damaged (its detail the file's path).
class LocalStore::Error : public std::exception {
public:
    enum class Kind { noFolder, invalidValue, fileSystem, cancelled, foreignFile, newerFile, readOnly,
                      damagedFile };

    Error(Kind kind, QString detail);

    Kind kind() const { return kind_; }
    const QString& detail() const { return detail_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    Kind kind_;
    QString detail_;
    QByteArray what_;
};
