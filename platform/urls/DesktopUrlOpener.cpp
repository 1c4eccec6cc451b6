#include "platform/urls/DesktopUrlOpener.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>

namespace desktop_url_opener {

// The platforms on which Qt opens an address by starting a program itself.
bool startsProgramsItself()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return false;
    // In a sandbox the desktop's portal opens it, and says whether it did.
    return !QFile::exists(QStringLiteral("/.flatpak-info")) && qEnvironmentVariableIsEmpty("SNAP");
#else
    return false;
#endif
}

QStringList candidates(const QUrl& url, const QProcessEnvironment& environment)
{
    QStringList names{QStringLiteral("xdg-open")};
    if (url.scheme() == QLatin1String("mailto") || url.isLocalFile())
        return names;
    const QString chosen = environment.value(QStringLiteral("DEFAULT_BROWSER"));
    names << (chosen.isEmpty() ? environment.value(QStringLiteral("BROWSER")) : chosen);
    names << QStringLiteral("google-chrome") << QStringLiteral("firefox") << QStringLiteral("mozilla")
          << QStringLiteral("opera");
    return names;
}

}  // namespace desktop_url_opener

bool DesktopUrlOpener::open(const QUrl& url)
{
    if (!desktop_url_opener::startsProgramsItself())
        return QDesktopServices::openUrl(url);
    const QStringList found = command(url, QProcessEnvironment::systemEnvironment());
    return !found.isEmpty() && run(found, exitWait);
}

QStringList DesktopUrlOpener::command(const QUrl& url, const QProcessEnvironment& environment)
{
    const QStringList path = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& name : desktop_url_opener::candidates(url, environment)) {
        if (name.isEmpty())
            continue;
        const QString program = QStandardPaths::findExecutable(name, path);
        if (!program.isEmpty())
            return {program, QString::fromUtf8(url.toEncoded())};
    }
    return {};
}

bool DesktopUrlOpener::run(const QStringList& command, std::chrono::milliseconds wait)
{
    if (command.isEmpty())
        return false;
    // Deliberately without a parent and never deleted while it runs: a
    // process object that goes kills its program, and a browser started in
    // front must outlive the sheet that opened it and this program too.
    auto* process = new QProcess;
    process->setProgram(command.first());
    process->setArguments(command.mid(1));
    process->setStandardInputFile(QProcess::nullDevice());
    // What it prints goes where this program's output goes, never into a
    // pipe that no one reads (and that would stall it once full).
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(int(wait.count()))) {
        const bool took = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return took;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}
