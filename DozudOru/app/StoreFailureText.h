#pragma once

#include <QtCore/QString>

#include <exception>

// What the user reads of why the store failed, in the interface language:
// a disk without room in the program's own words, whatever SQLite said
// ("database or disk is full", "disk I/O error"), and each of the store's
// own refusals (a damaged file, another program's or a newer version's,
// with its place); any other failure as it was thrown.
namespace StoreFailureText {

QString reason(const std::exception& error);

}  // namespace StoreFailureText
