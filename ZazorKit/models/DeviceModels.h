#pragma once

#include "api/records/AiConfig.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <optional>

// The GGUF files of on-device models: where they live and how they are
// named, whether one is installed, what they take on disk, which models fit
// this computer's memory and disk, and the proof of a downloaded file by its
// size and SHA-256. Stateless; any thread.
namespace DeviceModels {

using DeviceModel = AiConfig::DeviceModel;

// The room a download needs: what is still to fetch against what the
// volume has free (none when it cannot tell, which always fits).
struct Space {
    qint64 modelBytes = 0;
    qint64 remainingBytes = 0;
    std::optional<qint64> availableBytes;

    Space() = default;
    // `downloadedBytes` is clamped to 0…modelBytes.
    Space(qint64 modelBytes, qint64 downloadedBytes, std::optional<qint64> availableBytes);
    bool fits() const { return !availableBytes || *availableBytes >= remainingBytes; }
    bool operator==(const Space&) const = default;
};

// Why a transfer of a model file ended without the file.
struct Failure : std::exception {
    // http: the answer was neither 200 nor 206 (status 0: no HTTP answer);
    // checksum: the size or digest differs; space: the disk is too full;
    // network: the connection failed, stalled or broke off.
    enum class Kind { http, checksum, space, network };

    Kind kind = Kind::network;
    int status = 0;
    Space space;

    static Failure http(int status);
    static Failure checksum();
    static Failure noSpace(const Space& space);
    static Failure network();
    const char* what() const noexcept override;
    bool operator==(const Failure& other) const
    {
        return kind == other.kind && status == other.status && space == other.space;
    }
};

struct WakeOptions {
    std::optional<DeviceModel> recommended;
    QList<DeviceModel> others;
    bool apple = false;

    bool isEmpty() const { return !recommended && !apple; }
    bool operator==(const WakeOptions&) const = default;
};

// The digest is 64 hexadecimal digits and the size above zero. File names
// come from the digest, so a record failing this names no file and is
// dropped wherever records come in (catalogue, hub, stored lists).
bool isUsable(const DeviceModel& model);
// The usable records, their digests in lower case.
QList<DeviceModel> usable(const QList<DeviceModel>& models);

// "Models" in the application's data folder, created when missing; throws
// std::runtime_error when it cannot be had.
QString folder();
// The same path, not created (reading a missing folder finds no model);
// none without an application data folder.
std::optional<QString> folderPath();
// The whole digest, in lower case, names a model's files: a file holds the
// name only once it was proven to have that digest.
QString stem(const DeviceModel& model);
QString file(const DeviceModel& model, const QString& folder);
QString partFile(const DeviceModel& model, const QString& folder);

// The installed file is there with exactly the model's size (its name is
// the digest it was proven by).
bool isInstalled(const DeviceModel& model, const QString& folder);
// Files were once named by the first 16 digest digits, which other records
// can share. Such an installed file of the model's size, with no file under
// the model's own name yet; cheap.
bool hasLegacyFile(const DeviceModel& model, const QString& folder);
// Proves that file by the model's whole digest and gives it the model's
// own name; false when there is none or it is another file. Reads the
// whole file: not on the main thread.
bool adoptLegacyFile(const DeviceModel& model, const QString& folder);
// A partial download of the earlier naming takes the model's own name (the
// proof at its end still decides).
void adoptLegacyPart(const DeviceModel& model, const QString& folder);
// Every file directly in the folder, partial ones included; 0 when unlisted.
qint64 usedBytes(const QString& folder);
// Deletes every file in the folder but the paths in `kept` (failures
// ignored); the folder stays.
void removeAll(const QString& folder, const QStringList& kept = {});
// Deletes the model's installed and partial files; failures ignored.
void remove(const DeviceModel& model, const QString& folder);
// The free space of the folder's volume against what the model still needs.
Space space(const DeviceModel& model, const QString& folder, qint64 downloadedBytes);

// Throws Failure::checksum() when the file's size or digest differs from
// the model's, std::runtime_error when it cannot be read.
void verifyDownloaded(const QString& path, const DeviceModel& model);
// The file's SHA-256 in lower-case hexadecimal, read in 4 MiB pieces;
// throws std::runtime_error when it cannot be read.
QString sha256(const QString& path);

// This computer's memory in bytes; none where the system does not say.
std::optional<quint64> physicalMemory();
// The models whose least memory fits `ramBytes` (rounded to the nearest
// gibibyte, so 15.6 GiB admits 16), in input order.
QList<DeviceModel> available(const QList<DeviceModel>& models, quint64 ramBytes);
// The first model is recommended, the rest are the others.
WakeOptions wakeOptions(const QList<DeviceModel>& fitting, bool appleReady);

}  // namespace DeviceModels
