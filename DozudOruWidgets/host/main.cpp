#include "DozudOruWidgets/WidgetProvider.h"
#include "DozudOruWidgets/host/WidgetHost.h"
#include "DozudOruWidgets/timeline/ZazorWidgetLocale.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "design-system/ZazorStyle.h"
#include "platform/files/ProfileFolders.h"
#include "platform/modules/FeatureModule.h"

#include <QtCore/QPluginLoader>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace widget_host {

// With --quit-after-start the host ends once its first widget has painted.
class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};

WidgetProvider* loadProvider()
{
    // Where the program's modules are (the build puts the plug-in beside
    // the host), and only the first folder that has it.
    const std::optional<QString> path = FeatureModule::locate(
        QStringLiteral("libDozudOruWidgets.so"), FeatureModule::folders(QCoreApplication::applicationDirPath()));
    if (!path)
        return nullptr;
    QPluginLoader loader(*path);
    return qobject_cast<WidgetProvider*>(loader.instance());
}

}  // namespace widget_host

// The desktop host of the widgets: loads the plug-in beside it or from the
// installed module folder, and puts back the
// widgets the user placed.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zazor"));
    QApplication::setApplicationName(QStringLiteral("Zazor Widgets"));
    QApplication::setQuitOnLastWindowClosed(false);
    ProfileFolders::prepare();
    ProfileFolders::tighten();
    ZazorStyle::install();
    // The host's own texts (its menus) speak the snapshot's language too.
    ZazorWidgetLocale::apply(WidgetSnapshot::read(WidgetShared::folder()));

    WidgetProvider* provider = widget_host::loadProvider();
    if (!provider) {
        std::fprintf(stderr, "The widgets plug-in could not be loaded.\n");
        return 1;
    }
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-start")))
        app.installEventFilter(new widget_host::QuitAfterFirstPaint(&app));
    WidgetHost host(*provider);
    host.restore();
    if (host.windows().isEmpty()) {
        std::fprintf(stderr, "No widget to show.\n");
        return 0;
    }
    return app.exec();
}
