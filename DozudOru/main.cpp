#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/DozudOruApp.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

// Options: "--guest" goes on in the guest workspace when nobody is signed
// in; "--environment <word>" chooses the service; "--quit-after-start" quits
// once the main window is up (the start-up test).
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationDomain(QStringLiteral("zazor.app"));
    QApplication::setApplicationName(QStringLiteral("zazor"));
    QApplication::setDesktopFileName(QStringLiteral("zazor"));
    const QStringList arguments = QApplication::arguments();
    AppEnvironment::applyLaunchSettings(arguments);

    DozudOruApp::Options options;
    options.startLocal = arguments.contains(QStringLiteral("--guest"));
    DozudOruApp application(options);

    if (arguments.contains(QStringLiteral("--quit-after-start")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
