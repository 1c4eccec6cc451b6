#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/root/intents/ZazorShortcuts.h"
#include "platform/urls/UrlSchemeHandoff.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace dozud_oru_main {

const QStringList schemes{QStringLiteral("zazor"), QStringLiteral("zazor-direct")};

// The address of one of the program's schemes among the arguments, if any.
std::optional<QUrl> linkArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        const QUrl url(argument);
        if (url.isValid() && schemes.contains(url.scheme().toLower()))
            return url;
    }
    return std::nullopt;
}

}  // namespace dozud_oru_main

// Options: "--guest" goes on in the guest workspace when nobody is signed
// in; "--environment <word>" chooses the service; "--quit-after-start" quits
// once the main window is up (the start-up test). An address of the
// program's schemes goes to the program already running, or is opened here.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationDomain(QStringLiteral("zazor.app"));
    QApplication::setApplicationName(QStringLiteral("zazor"));
    QApplication::setDesktopFileName(QStringLiteral("app.zazor.client"));
    const QStringList arguments = QApplication::arguments();
    // An intent verb ("add", "say", "focus") runs before any window.
    if (const std::optional<int> code = ZazorShortcuts::runFromArguments(arguments.mid(1)))
        return *code;
    const std::optional<QUrl> link = dozud_oru_main::linkArgument(arguments);
    if (link && UrlSchemeHandoff::send(*link))
        return 0;
    AppEnvironment::applyLaunchSettings(arguments);

    DozudOruApp::Options options;
    options.startLocal = arguments.contains(QStringLiteral("--guest"));
    DozudOruApp application(options);
    UrlSchemeHandoff handoff(dozud_oru_main::schemes);
    QObject::connect(&handoff, &UrlSchemeHandoff::received, &application, &DozudOruApp::openUrl);
    handoff.listen();
    if (link)
        application.openUrl(*link);

    if (arguments.contains(QStringLiteral("--quit-after-start")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
