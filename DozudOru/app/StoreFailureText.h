#pragma once

#include <QtCore/QString>

#include <exception>

class FileFailure;

// What the user reads of why the store failed, in the interface language:
// a disk without room in the program's own words, whatever SQLite said
// ("database or disk is full", "disk I/O error"), and each of the store's
// own refusals (a damaged file, another program's or a newer version's,
// with its place), and a file of the program's own that could not be read
// or written (fileReason); a refusal in the service's name by its message;
// any other failure as it was thrown.
namespace StoreFailureText {

QString reason(const std::exception& error);
// Whether `error` is the device's storage failing (the store, SQLite, a file
// of the program's own), which then is what the user is told of.
bool isStorage(const std::exception& error);
// Why a file of the program's own failed, in the language `locale` (the
// command line answers in the language the widgets' snapshot names).
QString fileReason(const FileFailure& failure, const QString& locale);

}  // namespace StoreFailureText
