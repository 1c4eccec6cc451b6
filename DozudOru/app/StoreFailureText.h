#pragma once

#include <QtCore/QString>

#include <exception>

// What the user reads of why the store failed: a disk without room in the
// program's own words, whatever SQLite said ("database or disk is full",
// "disk I/O error"), and a damaged file with its place; any other failure
// as it was thrown.
namespace StoreFailureText {

QString reason(const std::exception& error);

}  // namespace StoreFailureText
