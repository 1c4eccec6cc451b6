/*
 * Names, measures, proves and deletes model files in a folder the caller passes; the disk holds
 * all the state. Records are meant to pass usable() first, because the digest becomes the file
 * name. The rule behind the rest is that a file stands under file()'s name only after
 * verifyDownloaded() has accepted its bytes: isInstalled() then compares just the size and never
 * reads the content. adoptLegacyFile() follows the same order, proof first and rename second. Code
 * that puts a file under that name without the proof would make isInstalled() vouch for it.
 */
#include "ZazorKit/models/DeviceModels.h"

#include "platform/modules/FeatureModule.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QStorageInfo>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace device_models {

bool isHex(const QString& text)
{
    // Empty text passes, so isUsable tests the length of 64 on its own.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
}

// Files of an earlier naming: the first 16 digest digits.
QString legacyPath(const AiConfig::DeviceModel& model, const QString& folder, const char* suffix)
{
    return QDir(folder).filePath(model.sha256.left(16).toLower() + QLatin1String(suffix));
}

// SHA-256 comes from the digest module (OpenSSL), loaded at the first file
// proven.
using Sha256File = int (*)(const QString& path, QString& hex);
constexpr const char* digestModule = "zazor_digest";
constexpr const char* digestSymbol = "zazor_sha256_file";

}  // namespace device_models

namespace DeviceModels {

Space::Space(qint64 modelBytes, qint64 downloadedBytes, std::optional<qint64> availableBytes)
    : modelBytes(modelBytes), availableBytes(availableBytes)
{
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when its
    // bounds are reversed. With 100 model bytes, 30 downloaded leave 70 to fetch, and 130
    // downloaded count as 100 and leave 0.
    const qint64 have = std::clamp<qint64>(downloadedBytes, 0, std::max<qint64>(modelBytes, 0));
    remainingBytes = std::max<qint64>(modelBytes - have, 0);
}

Failure Failure::http(int status)
{
    Failure failure;
    failure.kind = Kind::http;
    failure.status = status;
    return failure;
}

Failure Failure::checksum()
{
    Failure failure;
    failure.kind = Kind::checksum;
    return failure;
}

Failure Failure::noSpace(const Space& space)
{
    Failure failure;
    failure.kind = Kind::space;
    failure.space = space;
    return failure;
}

Failure Failure::network()
{
    // A default-made Failure already has Kind::network and status 0.
    return Failure();
}

const char* Failure::what() const noexcept
{
    switch (kind) {
    case Kind::http:
        return "the model file's server gave an unexpected answer";
    case Kind::checksum:
        return "the model file's size or digest differs";
    case Kind::space:
        return "not enough free space for the model file";
    case Kind::network:
        break;
    }
    return "the model file's transfer failed";
}

bool isUsable(const DeviceModel& model)
{
    return model.sizeBytes > 0 && model.sha256.size() == 64 && device_models::isHex(model.sha256);
}

QList<DeviceModel> usable(const QList<DeviceModel>& models)
{
    QList<DeviceModel> kept;
    for (const DeviceModel& model : models) {
        if (!isUsable(model))
            continue;
        kept.append(model);
        // Lowered in the copy, so the caller's list keeps its spelling. Duplicate records are kept
        // as they come.
        kept.last().sha256 = model.sha256.toLower();
    }
    return kept;
}

std::optional<QString> folderPath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        return std::nullopt;
    return QDir(data).filePath(QStringLiteral("Models"));
}

QString folder()
{
    const std::optional<QString> found = folderPath();
    if (!found)
        throw std::runtime_error("no application data folder");
    const QString path = *found;
    // isDir follows links, so a link to a directory serves as the folder; mkpath also makes
    // missing parents.
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        throw std::runtime_error("the models folder cannot be made");
    return path;
}

QString stem(const DeviceModel& model)
{
    return model.sha256.toLower();
}

QString file(const DeviceModel& model, const QString& folder)
{
    return QDir(folder).filePath(stem(model) + QStringLiteral(".gguf"));
}

QString partFile(const DeviceModel& model, const QString& folder)
{
    return QDir(folder).filePath(stem(model) + QStringLiteral(".part"));
}

bool isInstalled(const DeviceModel& model, const QString& folder)
{
    const QFileInfo info(file(model, folder));
    return info.isFile() && info.size() == model.sizeBytes;
}

qint64 usedBytes(const QString& folder)
{
    qint64 total = 0;
    // Subfolders are not entered. Hidden has to be asked for, because QDir::Files alone leaves
    // hidden files out of the sum.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        total += entries.fileInfo().size();
    }
    return total;
}

void removeAll(const QString& folder, const QStringList& kept)
{
    QSet<QString> keep;
    // Both sides are compared as absolute paths, so a relative entry in `kept` still matches.
    // Links are not resolved: a kept file named through another link to the folder would not be
    // recognised.
    for (const QString& path : kept)
        keep.insert(QFileInfo(path).absoluteFilePath());
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (keep.contains(entries.fileInfo().absoluteFilePath()))
            continue;
        // A link to a directory is removed as a link; removeRecursively would empty the directory
        // it points to.
        if (entries.fileInfo().isDir() && !entries.fileInfo().isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

void remove(const DeviceModel& model, const QString& folder)
{
    // Only the model's own names are tried; a file still under the 16-digit name stays.
    QFile::remove(file(model, folder));
    QFile::remove(partFile(model, folder));
}

bool hasLegacyFile(const DeviceModel& model, const QString& folder)
{
    const QFileInfo legacy(device_models::legacyPath(model, folder, ".gguf"));
    // A file of any size under the model's own name ends the search, even one that isInstalled()
    // would refuse.
    return isUsable(model) && legacy.isFile() && legacy.size() == model.sizeBytes && !QFileInfo::exists(file(model, folder));
}

bool adoptLegacyFile(const DeviceModel& model, const QString& folder)
{
    if (!hasLegacyFile(model, folder))
        return false;
    const QString legacy = device_models::legacyPath(model, folder, ".gguf");
    try {
        // Failure and std::runtime_error both derive from std::exception, so a wrong file, an
        // unreadable one and a missing digest module all end in false, with the legacy file left
        // where it was.
        verifyDownloaded(legacy, model);
    } catch (const std::exception&) {
        return false;
    }
    // QFile::rename does not overwrite: if a file has appeared under the own name while the digest
    // ran, this gives false and both files stay.
    return QFile::rename(legacy, file(model, folder));
}

void adoptLegacyPart(const DeviceModel& model, const QString& folder)
{
    const QString legacy = device_models::legacyPath(model, folder, ".part");
    // A part already begun under the own name wins, and the legacy part is then left alone.
    if (isUsable(model) && QFileInfo(legacy).isFile() && !QFileInfo::exists(partFile(model, folder)))
        QFile::rename(legacy, partFile(model, folder));
}

Space space(const DeviceModel& model, const QString& folder, qint64 downloadedBytes)
{
    const QStorageInfo volume(folder);
    std::optional<qint64> available;
    // bytesAvailable counts what this user may write, which can be less than all the free space
    // when the system reserves some.
    if (volume.isValid() && volume.bytesAvailable() >= 0)
        available = volume.bytesAvailable();
    return Space(model.sizeBytes, downloadedBytes, available);
}

void verifyDownloaded(const QString& path, const DeviceModel& model)
{
    const QFileInfo info(path);
    // The two exception types tell callers different things: std::runtime_error says the content
    // could not be judged, Failure::checksum that it was judged and is not this model.
    if (!info.exists())
        throw std::runtime_error("the downloaded model file is missing");
    // The size comes first because it costs no reading: a download cut short is refused before
    // gigabytes are hashed.
    if (info.size() != model.sizeBytes)
        throw Failure::checksum();
    if (sha256(path) != model.sha256.toLower())
        throw Failure::checksum();
}

QString sha256(const QString& path)
{
    // The cast cannot check the signature, so the module's function must match Sha256File exactly.
    const auto digest = reinterpret_cast<device_models::Sha256File>(
        FeatureModule::resolve(device_models::digestModule, device_models::digestSymbol));
    if (!digest)
        throw std::runtime_error("no SHA-256 digest");
    QString hex;
    // The digest's return codes are a contract with the module: 0 is success, 1 and 2 are file
    // errors, and any other code counts as having no digest.
    switch (digest(path, hex)) {
    case 0:
        return hex;
    case 1:
        throw std::runtime_error("the model file cannot be opened");
    case 2:
        throw std::runtime_error("the model file cannot be read");
    default:
        throw std::runtime_error("no SHA-256 digest");
    }
}

std::optional<quint64> physicalMemory()
{
#ifdef _SC_PHYS_PAGES
    // sysconf gives -1 when it cannot tell, so both values are tested before they become unsigned.
    // The product is taken in 64 bits, as long may be narrower.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return quint64(pages) * quint64(pageSize);
#endif
    return std::nullopt;
}

QList<DeviceModel> available(const QList<DeviceModel>& models, quint64 ramBytes)
{
    // Adding a half and comparing with >= does the rounding: 15.4 GiB becomes 15.9 and refuses a
    // model that needs 16.
    const double gibibytes = double(ramBytes) / double(1ULL << 30) + 0.5;
    QList<DeviceModel> fit;
    std::copy_if(models.cbegin(), models.cend(), std::back_inserter(fit),
                 [&](const DeviceModel& model) { return gibibytes >= double(model.minRamGb); });
    return fit;
}

WakeOptions wakeOptions(const QList<DeviceModel>& fitting, bool appleReady)
{
    WakeOptions options;
    options.apple = appleReady;
    // With nothing fitting, recommended stays none and isEmpty() depends on appleReady alone.
    if (!fitting.isEmpty()) {
        options.recommended = fitting.first();
        options.others = fitting.mid(1);
    }
    return options;
}

}  // namespace DeviceModels
