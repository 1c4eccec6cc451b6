/*
 * Puts a wrapper around SQLite's default file system and makes it the default for as long as the
 * object lives. Each file opened through it is a small header with the real file's memory right
 * behind it, and the method table forwards calls from one to the other. Only the write and
 * shared-memory mapping entries consult the switches, at each call, so a test can flip them while
 * a database is open. One instance at a time is supported, since the callbacks find it through
 * current().
 */
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace store_tests {

// The default file system of SQLite, with a switch that makes every write
// and every growth fail as on a full disk, and another that leaves no room
// for a region of a shared-memory file that it does not hold yet (a disk
// with less free than one region) while files can still be made.
class FullDisk {
public:
    FullDisk() : real_(sqlite3_vfs_find(nullptr))
    {
        // Copying keeps the real entries for deleting, path handling and the like; only the name,
        // file size and open function are replaced.
        vfs_ = *real_;
        vfs_.zName = "full-disk";
        // SQLite allocates this many bytes per file, so it must cover the header and the real
        // file's own structure.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &FullDisk::open;
        current() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk()
    {
        // The real file system becomes the default again before this one goes. Connections opened
        // through vfs_ must be closed by then, because SQLite keeps a pointer to it.
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        current() = nullptr;
    }
    void setFull(bool full) { full_ = full; }
    void setNoRoomForSharedMemory(bool none) { noSharedMemory_ = none; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    // The callbacks are plain function pointers and cannot capture an object, hence this static
    // slot.
    static FullDisk*& current()
    {
        static FullDisk* one = nullptr;
        return one;
    }
    static sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner(); }
    static const sqlite3_io_methods* methodsOf(sqlite3_file* file) { return inner(file)->pMethods; }
    static bool full() { return current() && current()->full_; }
    static bool noSharedMemory() { return current() && current()->noSharedMemory_; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        sqlite3_vfs* real = current()->real_;
        sqlite3_file* wrapped = inner(file);
        const int result = real->xOpen(real, name, wrapped, flags, outFlags);
        // SQLite calls xClose after a failed open if pMethods is set, so the header mirrors
        // whether the real open set its own.
        file->pMethods = wrapped->pMethods ? &methods : nullptr;
        return result;
    }

    static inline const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return methodsOf(f)->xClose(inner(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return methodsOf(f)->xRead(inner(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return full() ? SQLITE_FULL : methodsOf(f)->xWrite(inner(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return methodsOf(f)->xTruncate(inner(f), size); },
        [](sqlite3_file* f, int flags) { return methodsOf(f)->xSync(inner(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return methodsOf(f)->xFileSize(inner(f), size); },
        [](sqlite3_file* f, int lock) { return methodsOf(f)->xLock(inner(f), lock); },
        [](sqlite3_file* f, int lock) { return methodsOf(f)->xUnlock(inner(f), lock); },
        [](sqlite3_file* f, int* out) { return methodsOf(f)->xCheckReservedLock(inner(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return methodsOf(f)->xFileControl(inner(f), op, arg); },
        [](sqlite3_file* f) { return methodsOf(f)->xSectorSize(inner(f)); },
        [](sqlite3_file* f) { return methodsOf(f)->xDeviceCharacteristics(inner(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            if (!noSharedMemory() || !extend)
                return methodsOf(f)->xShmMap(inner(f), region, size, extend, out);
            // Asking again without extend yields a region that already exists, or success with a
            // null pointer for one that does not. Only that null case becomes the error; a held
            // region and other failures pass through.
            const int held = methodsOf(f)->xShmMap(inner(f), region, size, 0, out);
            return held != SQLITE_OK || *out ? held : SQLITE_IOERR_SHMSIZE;
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return methodsOf(f)->xShmLock(inner(f), offset, n, flags); },
        [](sqlite3_file* f) { methodsOf(f)->xShmBarrier(inner(f)); },
        [](sqlite3_file* f, int remove) { return methodsOf(f)->xShmUnmap(inner(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return methodsOf(f)->xFetch(inner(f), o, n, out); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return methodsOf(f)->xUnfetch(inner(f), o, p); },
    };

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    // Atomic, so a test can flip a switch while another thread is using the database.
    std::atomic<bool> full_{false};
    std::atomic<bool> noSharedMemory_{false};
};

}  // namespace store_tests
