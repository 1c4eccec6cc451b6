#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <exception>

// The share folder: "share" in the program's private folder (PrivateTemp,
// readable by the user only), where screens write the files they offer for
// sharing or export; it goes with the rest of that folder at the next
// start. Each file is named by the program from the
// caller's suggestion (ShareFiles::safeName), so a name taken from a
// document or an attachment can never reach outside the folder.
namespace ShareFiles {

class Error : public std::exception {
public:
    explicit Error(QString reason);
    const QString& reason() const { return reason_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString reason_;
    QByteArray what_;
};

// The folder's path (whether or not it exists).
QString folder();
// The file name for a suggested one: the suggestion as given, but only its
// last path component, with "_" for each control character, without
// leading dots, and at most the 255 bytes a file system takes for a name
// (the stem cut between characters, the extension kept); "file" when
// nothing is left.
QString safeName(const QString& suggested);
// Writes the bytes atomically under the safe form of `name`, replacing a
// file of that name; creates the folder when missing. The file's address;
// throws Error.
QUrl temporaryFile(const QByteArray& data, const QString& name);
// Removes the folder with everything in it; throws Error, also when there
// is no folder.
void clearShareFolder();

}  // namespace ShareFiles
