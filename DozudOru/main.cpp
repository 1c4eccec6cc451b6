#include "DozudOru/app/StartWindow.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(StartWindow::programName());
    QApplication::setOrganizationDomain(QStringLiteral("zazor.app"));

    StartWindow window;
    window.show();

    // Used by the start-up test: quit once the event loop has shown the window.
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-start")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
