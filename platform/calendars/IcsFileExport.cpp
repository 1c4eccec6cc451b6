#include "platform/calendars/IcsFileExport.h"

#include "l10n/generated/Calendar.h"
#include "platform/calendars/IcsText.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUuid>
#include <QtGui/QDesktopServices>

#include <stdexcept>

bool IcsFileExport::noProgramForCalendars()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return false;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/calendar")});
    // It reads a few small files; a desktop that takes longer is not judged.
    if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitCode() == 0 && process.readAllStandardOutput().trimmed().isEmpty();
}

namespace ics_file_export {

// The desktop's opener reports success once it started, whether or not a
// program took the file; where the desktop names no program for calendar
// files, none will.
bool openOnDesktop(const QUrl& file)
{
    if (IcsFileExport::noProgramForCalendars())
        return false;
    return QDesktopServices::openUrl(file);
}

}  // namespace ics_file_export

IcsFileExport::IcsFileExport(QString folder, Opener open) : folder_(std::move(folder)), open_(std::move(open))
{
    if (!open_)
        open_ = &ics_file_export::openOnDesktop;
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
    if (!open_(QUrl::fromLocalFile(file.fileName()))) {
        // Nobody will read it: it goes at once, and the sheet says so in our
        // own words (the desktop's opener reports no such failure), where
        // closing it would report a copy nobody can see as made.
        file.remove();
        throw Unopened(L10n::Calendar::Copy::noProgram().toStdString());
    }
}
