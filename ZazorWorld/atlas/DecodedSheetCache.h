#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The world sheet's decoded pixels (premultiplied RGBA, rows without
// padding) kept in a file of the cache folder, so that a later start maps
// them rather than inflating and premultiplying the picture again: their
// pages are read from the file only as sprites are cut from them, are
// shared with the system's file cache, and take no zeroed memory. The file
// is keyed by the picture's bytes, so another picture (a new build) writes
// it afresh. Kept only where the program names a folder (its main); tests
// and tools decode as before and write nothing.
class DecodedSheetCache {
public:
    struct Pixels {
        QByteArray bytes;
        int width = 0;
        int height = 0;
    };

    // Called before the sheet is first read (before any thread reads it).
    static void setFolder(const QString& folder);
    // The pixels kept for `png`, mapped for the rest of the process; none
    // when no folder is set or the file is missing, of another picture, or
    // cut short.
    static std::optional<Pixels> find(const QByteArray& png);
    // Keeps `pixels` for `png`: written whole to a new file that then
    // replaces the old one. A failure leaves the next start to decode.
    static void keep(const QByteArray& png, const Pixels& pixels);
    // The file's path in the folder; empty when no folder is set.
    static QString path();
};
