#include "platform/calendars/IcsFileExport.h"

#include "platform/calendars/IcsText.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUuid>
#include <QtGui/QDesktopServices>

#include <stdexcept>

IcsFileExport::IcsFileExport(QString folder, Opener open) : folder_(std::move(folder)), open_(std::move(open))
{
    if (!open_)
        open_ = [](const QUrl& file) { return QDesktopServices::openUrl(file); };
}

QString IcsFileExport::defaultFolder()
{
    const QString base = PrivateTemp::folder();
    return base.isEmpty() ? QString() : base + QStringLiteral("/calendar-copies");
}

void IcsFileExport::exportEvent(const CalendarDatabase::NewEvent& event)
{
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const bool made = QDir(folder_).exists()
        || (QDir().mkpath(QFileInfo(folder_).absolutePath()) && QDir().mkdir(folder_, owner));
    if (folder_.isEmpty() || !made)
        throw std::runtime_error("cannot create the folder " + folder_.toStdString());
    // A name of our own, never the title: the title may hold anything.
    QTemporaryFile file(folder_ + QStringLiteral("/event-XXXXXX.ics"));
    file.setAutoRemove(false);
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@zazor");
    const QByteArray text = IcsText::event(event, uid, QDateTime::currentDateTimeUtc());
    if (!file.open() || file.write(text) != text.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.remove();
        throw std::runtime_error(reason.toStdString());
    }
    file.close();
    if (!open_(QUrl::fromLocalFile(file.fileName())))
        throw std::runtime_error("no program opened " + file.fileName().toStdString());
}
