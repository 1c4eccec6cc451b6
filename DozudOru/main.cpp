#include "DozudOru/app/AppEnvironment.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    AppEnvironment::applyLaunchSettings(QApplication::arguments());
    QMainWindow window;
    window.show();
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-start")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
