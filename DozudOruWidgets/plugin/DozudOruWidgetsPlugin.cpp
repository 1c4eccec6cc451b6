#include "DozudOruWidgets/bundle/BundleWidgetProvider.h"
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"
#include "ZazorKit/exchange/WidgetShared.h"

#include <QtCore/QObject>

// The plug-in the widget host loads: the bundle's widgets, named in the
// language of the stored snapshot.
class DozudOruWidgetsPlugin : public QObject, public BundleWidgetProvider {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WidgetProvider_iid)
    Q_INTERFACES(WidgetProvider)
public:
    DozudOruWidgetsPlugin() { ZazorWidgetsBundle::start(WidgetShared::folder()); }
};

#include "DozudOruWidgetsPlugin.moc"
