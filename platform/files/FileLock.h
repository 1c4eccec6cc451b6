#pragma once

#include <QtCore/QString>

#include <chrono>

// An advisory lock on a file between processes (flock), held through an
// open descriptor. The system lets go of it when the holder ends, however
// it ends, so no lock is ever left stale; and taking it writes nothing,
// where QLockFile writes and syncs its file each time. The file is made
// when missing and stays (removing it would let two holders lock two
// different files). Two FileLock objects on one file exclude each other
// within a process too. Where the file cannot be written (a read-only disk
// or folder) the existing file is locked as it is; where there is none,
// none can be made and the lock is not had (cannotBeMade()).
class FileLock {
public:
    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to `timeout` for the lock; false when it was not had (or the
    // file cannot be opened).
    bool tryLock(std::chrono::milliseconds timeout);
    void unlock();
    bool isLocked() const { return fd_ >= 0; }
    // Why the last try could not open the file (an errno); 0 when it could.
    int openError() const { return openError_; }
    // The last try found no file and a disk or folder that takes no writes
    // (openError() says which): there is nothing to lock.
    bool cannotBeMade() const { return cannotBeMade_; }

private:
    QString path_;
    int fd_ = -1;
    int openError_ = 0;
    bool cannotBeMade_ = false;
};
