#include "DozudOru/calls/videonote/TalkPickedMovie.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

QString TalkPickedMovie::copyName(const QString& pickedName, const QString& uuid)
{
    const QString extension = QFileInfo(pickedName).suffix();
    return QStringLiteral("talk-video-") + uuid + QLatin1Char('.') +
           (extension.isEmpty() ? QStringLiteral("mov") : extension);
}

TalkPickedMovie TalkPickedMovie::import(const QString& picked)
{
    const QString copy = QDir(QDir::tempPath())
                             .filePath(copyName(QFileInfo(picked).fileName(),
                                                QUuid::createUuid().toString(QUuid::WithoutBraces)));
    if (!QFile::copy(picked, copy)) {
        QFile::remove(copy);
        throw CopyFailed();
    }
    // The copy holds message media: readable by its owner only.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return {copy};
}
