#pragma once

#include <QtCore/QUrl>

// A file to share or export, kept in a screen's state while its share
// sheet is up. Two values for the same address are the same sheet.
struct ExportFile {
    QUrl url;

    // The sheet identity: the address's full text.
    QString id() const { return url.toString(QUrl::FullyEncoded); }
    bool operator==(const ExportFile& other) const { return id() == other.id(); }
};
