/*
 * Builds records with fixed contents and reads a store's tables directly. Items differ only in
 * what a test passes in, and the helpers that alter an item take it by value and return the
 * changed copy, so calls can be nested. The query helpers open a read transaction on the store's
 * database, so they must not be called from inside another one.
 */
#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QTimeZone>

#include <memory>

// Small builders of items, spaces and stores shared by the store's tests.
namespace store_fixtures {

inline QDateTime at(int day, int hour = 9)
{
    // UTC keeps results the same in any time zone: at(2) is 2025-03-02 09:00. Days run from 1 to
    // 31; others give an invalid date.
    return QDateTime(QDate(2025, 3, day), QTime(hour, 0), QTimeZone::utc());
}

inline Item item(const QString& id, const QString& title = QStringLiteral("Task"), qint64 version = 1,
                 const QString& spaceId = QStringLiteral("s1"))
{
    Item result;
    result.id = id;
    result.spaceId = spaceId;
    result.title = title;
    result.createdBy = QStringLiteral("u1");
    // Every item gets the same two times, so they cannot decide the order of two items in a sort.
    result.createdAt = at(1);
    result.updatedAt = at(1);
    result.version = version;
    return result;
}

inline Item withStatus(Item item, ItemStatus status)
{
    item.status = status;
    return item;
}

inline Item withNotes(Item item, const QString& notes)
{
    item.notes = notes;
    return item;
}

inline Item withSteps(Item item, const QList<QPair<QString, QString>>& steps)
{
    QList<ItemStep> list;
    for (const auto& [id, title] : steps)
        list.append(ItemStep{id, title});
    item.steps = list;
    return item;
}

inline Item withAttachment(Item item, const QString& attachmentId)
{
    // Replaces any attachments already there; only the id varies between calls.
    item.attachments = QList<Attachment>{Attachment{attachmentId, QStringLiteral("a.png"), QStringLiteral("image/png"),
                                                    QStringLiteral("image"), 10, {}, {}, {}, QStringLiteral("u1"),
                                                    at(2)}};
    return item;
}

inline Item assignedTo(Item item, const QString& userId)
{
    item.assignees = QList<Assignee>{{Assignee::Kind::user, userId}};
    return item;
}

inline Space space(const QString& id, const QString& name = QStringLiteral("Home"),
                   const QString& kind = QStringLiteral("home"))
{
    Space result;
    result.id = id;
    result.owner = SpaceOwner{QStringLiteral("user"), QStringLiteral("u1")};
    result.kind = kind;
    result.name = name;
    result.encMode = QStringLiteral("standard");
    result.memberScope = QStringLiteral("inherit");
    return result;
}

inline std::unique_ptr<LocalStore> memoryStore()
{
    return LocalStore::open();
}

// Runs one statement of the test's own and gives the first column of each row.
inline QStringList column(LocalStore& store, const char* sql)
{
    return store.database().read([&](SqliteTransaction& tx) {
        QStringList values;
        // A null column comes back as the word NULL, so it can be told from empty text.
        for (SqliteQuery rows = tx.query(sql); rows.next();)
            values.append(rows.isNull(0) ? QStringLiteral("NULL") : rows.text(0));
        return values;
    });
}

// The search rows of one item or space as "kind:stepId:text", sorted.
inline QStringList indexRows(LocalStore& store, const QString& refId)
{
    QStringList rows = store.database().read([&](SqliteTransaction& tx) {
        QStringList values;
        for (SqliteQuery query = tx.query("SELECT kind, stepId, text FROM search_index WHERE refId = ?", refId);
             query.next();)
            values.append(query.text(0) + QLatin1Char(':') + query.text(1) + QLatin1Char(':') + query.text(2));
        return values;
    });
    // The query has no ORDER BY, so sorting here keeps comparisons stable. Whole strings are
    // compared, so the kind decides first.
    rows.sort();
    return rows;
}

// Points the application-support folder at a temporary one for the test.
class DataHome {
public:
    // Members are initialised before the body runs, so previous_ holds the old value by the time
    // the variable is overwritten.
    DataHome() : previous_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", dir_.path().toUtf8()); }
    // The body runs before dir_ is destroyed, so the variable stops naming the folder before that
    // goes away.
    ~DataHome() { qputenv("XDG_DATA_HOME", previous_); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    QByteArray previous_;
};

}  // namespace store_fixtures
