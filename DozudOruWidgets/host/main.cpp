#include "DozudOruWidgets/WidgetProvider.h"
#include "design-system/ZazorStyle.h"

#include <QtCore/QDir>
#include <QtCore/QPluginLoader>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdio>

// A small desktop host for the widgets: loads the plug-in beside it (or from
// the build folder) and shows each widget kind it offers in one window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zazor Widgets"));
    ZazorStyle::install();

    QStringList folders{QCoreApplication::applicationDirPath(),
                        QStringLiteral(ZAZOR_WIDGETS_PLUGIN_DIR)};
    WidgetProvider* provider = nullptr;
    for (const QString& folder : folders) {
        QPluginLoader loader(QDir(folder).filePath(QStringLiteral("libDozudOruWidgets.so")));
        if (QObject* instance = loader.instance()) {
            provider = qobject_cast<WidgetProvider*>(instance);
            if (provider)
                break;
        }
    }
    if (!provider) {
        std::fprintf(stderr, "The widgets plug-in could not be loaded.\n");
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QApplication::applicationName());
    auto* layout = new QVBoxLayout(&window);
    for (const QString& kind : provider->kinds())
        layout->addWidget(provider->createWidget(kind, &window));
    window.show();

    if (QApplication::arguments().contains(QStringLiteral("--quit-after-start")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
