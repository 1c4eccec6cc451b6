#pragma once

#include <QtCore/QString>

#include <sys/types.h>
#include <time.h>

// Which version of a file is on the disk, to tell whether it changed since
// it was last looked at: its inode (a file replaced whole is a new one),
// the time it was last written to the nanosecond, and its size. Two writes
// of the same size within one millisecond, which its time alone as Qt gives
// it does not tell apart, are two stamps here.
struct FileStamp {
    ino_t inode = 0;
    timespec modified{};
    off_t size = -1;

    // The file's stamp; the empty stamp when there is no file.
    static FileStamp of(const QString& path);

    bool operator==(const FileStamp& other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec && size == other.size;
    }
};
