/*
 * Gives unsent chat files a folder per account and moves files into it. Both public functions
 * check the name first and then get the folder, which is created when it is first needed. Failures
 * come back as an empty optional, so callers must test the result.
 */
#include "DozudOru/talk/TalkUnsentFiles.h"

#include "store/TalkUnsentFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace talk_unsent_files {

Q_LOGGING_CATEGORY(log, "app.zazor.client.talk.unsent")

std::optional<QString> folder(const QString& accountId)
{
    if (accountId.isEmpty())
        return std::nullopt;
    try {
        const QString path = TalkUnsentFolder::path(accountId);
        if (!QDir().mkpath(path))
            return std::nullopt;
        // Only the owner may list, change or enter the folder.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    } catch (const std::exception& error) {
        qCWarning(log) << "no folder for unsent chat files:" << error.what();
        return std::nullopt;
    }
}

bool plainName(const QString& name)
{
    // Keeps the file directly inside the folder: "a/b" and ".." are refused, while "a..b" passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

}  // namespace talk_unsent_files

namespace TalkUnsentFiles {

std::optional<QString> path(const QString& accountId, const QString& name)
{
    if (!talk_unsent_files::plainName(name))
        return std::nullopt;
    const std::optional<QString> folder = talk_unsent_files::folder(accountId);
    return folder ? std::optional<QString>(QDir(*folder).filePath(name)) : std::nullopt;
}

std::optional<QString> adopt(const QString& accountId, const QString& source, const QString& name)
{
    const std::optional<QString> target = path(accountId, name);
    if (!target)
        return std::nullopt;
    // A file already in place must return here, because the removal below would delete the source
    // itself.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(*target).absoluteFilePath())
        return target;
    // QFile::rename does not overwrite, so an earlier file of this name has to go first.
    QFile::remove(*target);
    // A rename, or a copy and a removal across file systems.
    if (!QFile::rename(source, *target)) {
        qCWarning(talk_unsent_files::log) << "an unsent chat file was not kept:" << name;
        return std::nullopt;
    }
    QFile::setPermissions(*target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

}  // namespace TalkUnsentFiles
