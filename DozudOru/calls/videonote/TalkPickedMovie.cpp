/*
 * Copies a picked movie under a fresh random name into the private temporary folder and returns
 * the copy's path.
 */
#include "DozudOru/calls/videonote/TalkPickedMovie.h"

#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

// Only the part after the last dot counts: "trip.day.mp4" gives "mp4", while "trip" falls back to
// "mov".
QString TalkPickedMovie::copyName(const QString& pickedName, const QString& uuid)
{
    const QString extension = QFileInfo(pickedName).suffix();
    return QStringLiteral("talk-video-") + uuid + QLatin1Char('.') +
           (extension.isEmpty() ? QStringLiteral("mov") : extension);
}

TalkPickedMovie TalkPickedMovie::import(const QString& picked)
{
    const QString folder = PrivateTemp::folder();
    if (folder.isEmpty())
        throw CopyFailed();
    const QString copy = QDir(folder).filePath(
        copyName(QFileInfo(picked).fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // The copy holds message media: readable by its owner only.
    if (!PrivateTemp::copy(picked, copy)) {
        // A copy that broke off may have left part of the file behind.
        QFile::remove(copy);
        throw CopyFailed();
    }
    return {copy};
}
