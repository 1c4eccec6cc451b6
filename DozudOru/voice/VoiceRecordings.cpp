/*
 * Stores dictated takes as WAV files in a folder per account, with copies that were handed on in a
 * "kept" subfolder. Paths are worked out from the take's id at every call and nothing is held in
 * memory, so the folder itself is the queue: pending() reads it back after a restart, and
 * release() or remove() takes an entry out of it.
 */
#include "DozudOru/voice/VoiceRecordings.h"

#include "platform/files/PrivateFile.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>

namespace voice_recordings {

Q_LOGGING_CATEGORY(log, "app.zazor.client.voice")

const QString suffix = QStringLiteral(".wav");
const QString keptFolder = QStringLiteral("kept");

// The folder of every account's recordings.
QString root()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/voice-inbox");
}

// Writes atomically, making the folder first.
bool save(const QString& folder, const QString& path, const QByteArray& wav)
{
    if (!QDir().mkpath(folder))
        return false;
    // PrivateFile::save answers something that counts as true on failure, hence the negation.
    return !PrivateFile::save(path, wav);
}

}  // namespace voice_recordings

VoiceRecordings::VoiceRecordings(QString folder) : folder_(std::move(folder)) {}

QString VoiceRecordings::folderFor(const QString& accountId)
{
    // The account id comes from the service: hashed, it can never leave the
    // folder.
    const QByteArray name = QCryptographicHash::hash(accountId.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    // The same id has to give the same name on every run: changing the hash or the cut to 32
    // digits would leave the recordings already on disk in folders that are no longer looked at.
    return voice_recordings::root() + u'/' + QString::fromLatin1(name);
}

void VoiceRecordings::clearKeptCopies()
{
    const QDir root(voice_recordings::root());
    // The accounts are read from the disk, so copies of an account that is not in use now go too.
    // The takes beside each "kept" folder stay.
    for (const QString& account : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(root.filePath(account) + u'/' + voice_recordings::keptFolder).removeRecursively();
}

QString VoiceRecordings::path(QUuid id) const
{
    return folder_ + u'/' + id.toString(QUuid::WithoutBraces) + voice_recordings::suffix;
}

bool VoiceRecordings::write(QUuid id, const QByteArray& wav) const
{
    return voice_recordings::save(folder_, path(id), wav);
}

QString VoiceRecordings::keptPath(QUuid id) const
{
    return folder_ + u'/' + voice_recordings::keptFolder + u'/' + id.toString(QUuid::WithoutBraces)
        + voice_recordings::suffix;
}

std::optional<QString> VoiceRecordings::keep(QUuid id, const QByteArray& wav) const
{
    const QString kept = keptPath(id);
    if (!voice_recordings::save(QFileInfo(kept).absolutePath(), kept, wav))
        return std::nullopt;
    return kept;
}

std::optional<QByteArray> VoiceRecordings::read(QUuid id) const
{
    QFile file(path(id));
    // None means the file could not be opened; an empty file answers an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void VoiceRecordings::remove(QUuid id) const
{
    // Either file may already be gone: a failed removal is ignored, so calling this twice does no
    // harm.
    release(id);
    QFile::remove(keptPath(id));
}

void VoiceRecordings::release(QUuid id) const
{
    QFile::remove(path(id));
}

QList<QUuid> VoiceRecordings::pending() const
{
    QList<QUuid> takes;
    const QDir dir(folder_);
    // QDir::Time puts the newest first, so it is reversed. The time is that of the last change: a
    // take written again moves to the end. The "kept" folder is left out because only files are
    // listed.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + voice_recordings::suffix}, QDir::Files,
                                                  QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        const QUuid id = QUuid::fromString(file.completeBaseName());
        if (!id.isNull()) {
            takes.append(id);
            continue;
        }
        // The added ending no longer matches "*.wav", so a renamed file is not met again:
        // "note.wav" becomes "note.wav.unreadable".
        const QString aside = file.absoluteFilePath() + QStringLiteral(".unreadable");
        QFile::rename(file.absoluteFilePath(), aside);
        qCWarning(voice_recordings::log) << "voice recording with an unknown name set aside as" << aside;
    }
    return takes;
}
