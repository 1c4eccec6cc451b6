#include "platform/files/ProfileFolders.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile_folders {

constexpr mode_t othersBits = 077;

// Clears the group's and others' rights of `path` (not a link), keeping the
// owner's as they are.
void restrictToOwner(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode))
        return;
    if (status.st_mode & othersBits)
        ::chmod(name.constData(), status.st_mode & 07700);
}

// The settings file's name as the last prepare() found it, before anything
// was written to the settings. A QSettings object made later, on the
// tightening worker, would write the changes the application's settings
// have not written yet as it opened the file, through no check of
// SettingsWrite: on a full disk a file cut short in place of the whole one.
QString& preparedSettingsFile()
{
    static QString name;
    return name;
}

QString settingsFile()
{
    const QString& prepared = preparedSettingsFile();
    return prepared.isEmpty() ? QSettings().fileName() : prepared;
}

}  // namespace profile_folders

namespace ProfileFolders {

QStringList folders()
{
    QStringList found;
    for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                  QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
                                  QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                                  QFileInfo(profile_folders::settingsFile()).absolutePath()}) {
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && !found.contains(folder))
            found.append(folder);
    }
    return found;
}

void prepare()
{
    profile_folders::preparedSettingsFile() = QSettings().fileName();
    for (const QString& folder : folders()) {
        QDir().mkpath(folder);
        profile_folders::restrictToOwner(folder);
    }
    const QByteArray settings = QFile::encodeName(profile_folders::settingsFile());
    const int made = ::open(settings.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (made >= 0)
        ::close(made);
    profile_folders::restrictToOwner(QFile::decodeName(settings));
}

void tighten()
{
    for (const QString& folder : folders()) {
        profile_folders::restrictToOwner(folder);
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            profile_folders::restrictToOwner(entries.next());
    }
}

}  // namespace ProfileFolders
