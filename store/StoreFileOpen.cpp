/*
 * Opens the database, through the file check when a path is given, and migrates its tables before
 * the log of item changes is prepared.
 */
#include "store/StoreFileOpen.h"

#include "store/StoreFileCheck.h"
#include "store/StoreMigrations.h"
#include "store/sqlite/SqliteDatabase.h"

std::unique_ptr<SqliteDatabase> store_file_open::open(const std::optional<QString>& path)
{
    std::unique_ptr<SqliteDatabase> database =
        path ? StoreFileCheck::open(*path) : std::make_unique<SqliteDatabase>(path);
    if (!database->isReadOnly()) {
        StoreMigrations::run(*database);
        prepareChangeLog(*database);
    }
    return database;
}
