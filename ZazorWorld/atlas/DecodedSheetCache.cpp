/*
 * Stores one decoded sheet as a fixed header followed by raw pixels, and maps it back when the
 * same picture is asked for again. find and keep both take the path from the folder set earlier
 * and do nothing while it is empty. keep writes the header that find later compares field by
 * field, so a change in one must be matched in the other. A refused file is simply a miss, after
 * which the caller decodes and may call keep to replace it.
 */
#include "ZazorWorld/atlas/DecodedSheetCache.h"

#include "platform/files/WholeFile.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(logSheetCache, "app.zazor.world.sheetcache")

namespace decoded_sheet_cache {

// The file: this header, then the pixels.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    char key[20];  // SHA-1 of the picture's bytes
    quint32 reserved;
};
// 8 + 4 + 4 + 20 + 4 bytes. The struct is copied to and from the file as it lies in memory, so
// this size is also the offset of the first pixel, and being a multiple of 4 it keeps mapped
// pixels aligned.
static_assert(sizeof(Header) == 40);
// Far beyond any sheet: a header claiming more is not ours.
constexpr quint32 largestSide = 1u << 15;
// Exactly eight characters with no terminating zero, so it is compared with memcmp and not as a
// string.
constexpr char magic[8] = {'Z', 'W', 'S', 'H', 'E', 'E', 'T', '1'};

QString& folder()
{
    static QString chosen;
    return chosen;
}

QByteArray keyOf(const QByteArray& png)
{
    return QCryptographicHash::hash(png, QCryptographicHash::Sha1);
}

}  // namespace decoded_sheet_cache

void DecodedSheetCache::setFolder(const QString& folder)
{
    decoded_sheet_cache::folder() = folder;
}

QString DecodedSheetCache::path()
{
    const QString& folder = decoded_sheet_cache::folder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("world-sheet.rgba"));
}

std::optional<DecodedSheetCache::Pixels> DecodedSheetCache::find(const QByteArray& png)
{
    using decoded_sheet_cache::Header;
    const QString file = path();
    if (file.isEmpty())
        return std::nullopt;
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    // Starting from MAP_FAILED lets a failed fstat and a file with no pixels leave by the same
    // exit as a failed mmap. The mapping outlives the descriptor, which is closed straight after.
    void* mapped = MAP_FAILED;
    if (fstat(descriptor, &status) == 0 && status.st_size > qint64(sizeof(Header)))
        mapped = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    ::close(descriptor);
    if (mapped == MAP_FAILED)
        return std::nullopt;
    Header header{};
    std::memcpy(&header, mapped, sizeof header);
    // The sides are checked before they are multiplied: the file is only
    // what a disk gives back.
    const bool sidesFit = header.width <= decoded_sheet_cache::largestSide && header.height <= decoded_sheet_cache::largestSide;
    // The largest accepted sheet takes 32768 × 32768 × 4 = 4294967296 bytes, too many for 32 bits.
    // Oversized sides give 0, which is refused below.
    const qint64 pixelBytes = sidesFit ? qint64(header.width) * qint64(header.height) * 4 : 0;
    const QByteArray key = decoded_sheet_cache::keyOf(png);
    // The length must match exactly: a 2×3 sheet needs 40 + 24 = 64 bytes, and both a shorter and
    // a longer file are refused.
    if (std::memcmp(header.magic, decoded_sheet_cache::magic, sizeof header.magic) != 0
        || std::memcmp(header.key, key.constData(), sizeof header.key) != 0 || pixelBytes <= 0
        || status.st_size != qint64(sizeof(Header)) + pixelBytes) {
        munmap(mapped, size_t(status.st_size));
        return std::nullopt;
    }
    // The mapping stays for the process: the atlas that reads it does.
    const char* pixels = static_cast<const char*>(mapped) + sizeof(Header);
    // fromRawData copies nothing, so the array points into the read-only mapping. Read it through
    // constData(); a non-const data() would first copy the whole sheet to the heap.
    return Pixels{QByteArray::fromRawData(pixels, qsizetype(pixelBytes)), int(header.width), int(header.height)};
}

void DecodedSheetCache::keep(const QByteArray& png, const Pixels& pixels)
{
    const QString file = path();
    if (file.isEmpty() || pixels.width <= 0 || pixels.height <= 0
        || pixels.bytes.size() != qsizetype(pixels.width) * pixels.height * 4)
        return;
    // Zeroed first, so the reserved field is written as 0.
    decoded_sheet_cache::Header header{};
    std::memcpy(header.magic, decoded_sheet_cache::magic, sizeof header.magic);
    header.width = quint32(pixels.width);
    header.height = quint32(pixels.height);
    const QByteArray key = decoded_sheet_cache::keyOf(png);
    std::memcpy(header.key, key.constData(), sizeof header.key);
    QDir().mkpath(decoded_sheet_cache::folder());
    WholeFile out(file);
    // The chain stops at the first failure, so commit is reached only after header and pixels were
    // both written.
    if (!out.open() || !out.write(QByteArrayView(reinterpret_cast<const char*>(&header), sizeof header))
        || !out.write(pixels.bytes) || !out.commit())
        qCWarning(logSheetCache) << "the decoded world sheet was not kept:" << out.failure()->message();
}
