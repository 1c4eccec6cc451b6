/*
 * Keeps spoken recordings as WAV files in a folder beside the store's database, one subfolder per
 * chat and one file per message. Saving, removing and measuring all build their paths from the
 * same folder and hashed names, so a recording is found again from its ids alone. Saving reports
 * failures by throwing, while removal, pruning and measuring swallow a store error from finding
 * the folder. Pruning goes by the files' modification times, as no index of recordings is kept.
 */
#include "store/LocalStore.h"

#include "platform/files/PrivateFile.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace local_store_voice {

const char* const folderExtension = ".assistant-voice";
constexpr qint64 secondsPerDay = 86400;

[[noreturn]] void failFile(const QString& what)
{
    throw LocalStore::Error(LocalStore::Error::Kind::fileSystem, what);
}

// Deletes the chat folder's recordings modified before `cutoff`; true when
// none is left.
bool pruneChat(const QFileInfo& chat, const QDateTime& cutoff)
{
    if (!chat.isDir())
        return true;  // cannot be listed: counts as empty
    int left = 0;
    const QFileInfoList files = QDir(chat.filePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        const QDateTime modified = file.lastModified();
        // A time equal to the cutoff is kept; a file without a valid time goes as if it were old.
        if (modified.isValid() && modified >= cutoff)
            ++left;
        else
            QFile::remove(file.filePath());  // a failure counts as deleted
    }
    return left == 0;
}

}  // namespace local_store_voice

QString LocalStore::voiceName(const QString& text)
{
    // The hash gives 64 hex digits whatever the id holds, so slashes or dots in an id cannot
    // change the path.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString LocalStore::assistantVoiceFolder(const QString& id)
{
    return databaseURL(id) + QLatin1String(local_store_voice::folderExtension);
}

QString LocalStore::assistantVoiceURL(const QString& id, const QString& chatId, const QString& messageId)
{
    return QDir(assistantVoiceFolder(id)).filePath(voiceName(chatId) + QLatin1Char('/') + voiceName(messageId)
                                                   + QStringLiteral(".wav"));
}

void LocalStore::saveAssistantVoice(const QByteArray& wav, const QString& id, const QString& chatId,
                                    const QString& messageId)
{
    const QString path = assistantVoiceURL(id, chatId, messageId);
    // Recordings are not kept out of backups or sealed per file here: the
    // platform has no such marks, so they are written plainly.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        local_store_voice::failFile(QStringLiteral("cannot create the folder of ") + path);
    // The folder must exist by now.
    if (const std::optional<FileFailure> failure = PrivateFile::save(path, wav))
        local_store_voice::failFile(failure->message());
}

void LocalStore::removeAssistantVoiceChat(const QString& id, const QString& chatId)
{
    try {
        QDir(QDir(assistantVoiceFolder(id)).filePath(voiceName(chatId))).removeRecursively();
    } catch (const Error&) {
    }
}

void LocalStore::pruneAssistantVoice(const QString& id, int keepDays, const QDateTime& now)
{
    // Zero or fewer days means recordings are kept without limit.
    if (keepDays <= 0)
        return;
    QString folder;
    try {
        folder = assistantVoiceFolder(id);
    } catch (const Error&) {
        return;
    }
    // With keepDays 7 the cutoff lies 604800 seconds before `now`.
    const QDateTime cutoff = now.addSecs(-qint64(keepDays) * local_store_voice::secondsPerDay);
    const QFileInfoList chats =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& chat : chats) {
        if (!local_store_voice::pruneChat(chat, cutoff))
            continue;
        // Subfolders inside a chat's folder are not counted by pruneChat, so they go with it; a
        // stray file at this level goes whatever its age.
        if (chat.isDir())
            QDir(chat.filePath()).removeRecursively();
        else
            QFile::remove(chat.filePath());
    }
}

qint64 LocalStore::assistantVoiceSize(const QString& id)
{
    QString folder;
    try {
        folder = assistantVoiceFolder(id);
    } catch (const Error&) {
        return 0;
    }
    qint64 total = 0;
    // A folder that does not exist yields no entries, so the total stays 0.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}
