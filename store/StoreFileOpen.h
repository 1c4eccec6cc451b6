#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

class SqliteDatabase;

// The steps of opening a store's file before the store is made around it,
// on the window's thread or on a worker: the file checked, migrated and
// given the connection's log of item changes (a file open only for reading
// gets neither).
namespace store_file_open {

std::unique_ptr<SqliteDatabase> open(const std::optional<QString>& path);
// The temporary table and triggers of the connection's item changes.
void prepareChangeLog(SqliteDatabase& database);

}  // namespace store_file_open
