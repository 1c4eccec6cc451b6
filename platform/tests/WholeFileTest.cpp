#include "platform/files/PrivateFile.h"
#include "platform/files/WholeFile.h"

#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace whole_file_test {

const QByteArray before(644, 'o');

// The bits of the file's mode that say who may read and write it.
mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Writes `bytes` in place of the file at `path`, in one piece or in pieces
// as a copy from elsewhere would.
std::optional<FileFailure> save(const QString& path, const QByteArray& bytes, bool inPieces)
{
    if (!inPieces)
        return PrivateFile::save(path, bytes);
    WholeFile file(path);
    bool written = file.open();
    for (qsizetype at = 0; written && at < bytes.size(); at += 5000)
        written = file.write(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(5000, bytes.size() - at)));
    if (written && file.commit())
        return std::nullopt;
    return file.failure();
}

}  // namespace whole_file_test

// A disk that takes only so many bytes of a file (the process's file size
// limit: what fits is written, then the write fails, as on a full disk):
// a file that does not fit whole never takes the old one's place, nothing
// of it stays beside it, and the failure says the disk is full. QSaveFile
// alone commits the first two cases as successes, leaving an empty file
// and the first 4 KiB of the second.
TEST(WholeFile, ReplacesAFileOnlyWithOneThatReachedTheDiskWhole)
{
    struct Case {
        const char* what;
        rlim_t limit;
        qsizetype size;
        bool saved;
    };
    const Case cases[] = {
        {"a small file on a full disk", 0, 100, false},
        {"a file that would be cut to its first 4 KiB", 4096, 16000, false},
        {"a file larger than the write buffer", 4096, 20000, false},
        {"a file that just fits", 16000, 16000, true},
        {"an empty file on a full disk", 0, 0, true},
        {"a large file with room", RLIM_INFINITY, 200000, true},
    };
    for (const Case& c : cases) {
        for (const bool inPieces : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (inPieces ? ", in pieces" : ""));
            TempDir dir;
            const QString path = dir.filePath(QStringLiteral("queue.json"));
            ASSERT_FALSE(PrivateFile::save(path, whole_file_test::before));
            const QByteArray after(c.size, 'n');
            std::optional<FileFailure> failure;
            {
                const FileSizeLimit limit(c.limit);
                failure = whole_file_test::save(path, after, inPieces);
            }
            EXPECT_EQ(!failure, c.saved);
            if (failure) {
                EXPECT_EQ(failure->kind(), FileFailure::Kind::full) << failure->what();
            }
            const QByteArray kept = dir.readFile(QStringLiteral("queue.json"));
            EXPECT_EQ(kept.size(), c.saved ? after.size() : whole_file_test::before.size());
            EXPECT_TRUE(kept == (c.saved ? after : whole_file_test::before));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("queue.json")});
            EXPECT_EQ(whole_file_test::modeOf(path), mode_t(0600));
        }
    }
}

// The program's own files are the user's alone, whatever the file they
// replace allowed; a copy for the user keeps the mode of the file it
// replaces, and a new one takes the folder's usual mode.
TEST(WholeFile, WhoMayReadTheFile)
{
    TempDir dir;
    const QString existing = dir.filePath(QStringLiteral("existing"));
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    const mode_t umask = ::umask(022);
    const auto write = [](const QString& path, WholeFile::Access access) {
        WholeFile file(path, access);
        return file.open() && file.write("bytes") && file.commit();
    };
    struct Case {
        const char* what;
        WholeFile::Access access;
        mode_t before;
        mode_t existing;
        mode_t fresh;
    };
    const Case cases[] = {
        {"the program's own", WholeFile::Access::owner, 0644, 0600, 0600},
        {"the user's copy", WholeFile::Access::asReplaced, 0640, 0640, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(fresh);
        dir.writeFile(QStringLiteral("existing"), "old");
        ::chmod(QFile::encodeName(existing).constData(), c.before);
        EXPECT_TRUE(write(existing, c.access));
        EXPECT_TRUE(write(fresh, c.access));
        EXPECT_EQ(dir.readFile(QStringLiteral("existing")), "bytes");
        EXPECT_EQ(whole_file_test::modeOf(existing), c.existing);
        EXPECT_EQ(whole_file_test::modeOf(fresh), c.fresh);
    }
    ::umask(umask);
}
