#pragma once

#include "testing/TempDir.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A real filesystem of its own for a test: a small tmpfs mounted on a
// fresh temporary folder, which a test fills until only a given number of
// its blocks is free, to meet a full disk as a program meets it (a write
// that fails part way, a rename that needs no room, a second link that
// needs none). Mounting needs the superuser; `mounted()` is false where it
// could not, and the test skips then. Unmounted when the object goes.
// It can also be mounted read-only for a while (setReadOnly).
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 1 << 20)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        mounted_ = ::geteuid() == 0
                   && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // The blocks free now.
    qint64 freeBlocks() const
    {
        struct statvfs status {};
        return ::statvfs(QFile::encodeName(dir_.path()).constData(), &status) == 0 ? qint64(status.f_bavail) : -1;
    }

    // Fills the disk with a file of its own until `blocks` are left free
    // (a block for each, the last one by a block's bytes at a time). False
    // when that could not be reached.
    bool leaveFree(qint64 blocks)
    {
        struct statvfs status {};
        if (::statvfs(QFile::encodeName(dir_.path()).constData(), &status) != 0)
            return false;
        const qint64 block = qint64(status.f_bsize);
        QFile filler(dir_.filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray one(block, '\0');
        while (freeBlocks() > blocks) {
            if (filler.write(one) != block)
                break;
        }
        filler.close();
        return freeBlocks() == blocks;
    }

    // Frees what leaveFree took.
    void makeRoom() { QFile::remove(dir_.filePath(QStringLiteral(".filler"))); }

    // Mounts the disk again, taking no writes at all or taking them again,
    // as a disk the system mounted read-only is met. False when it could
    // not (a file is still open for writing on it).
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mounted_ && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", flags, nullptr) == 0;
    }

private:
    TempDir dir_;
    bool mounted_ = false;
};
