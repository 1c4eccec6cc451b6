#include "DozudOruWidgets/WidgetProvider.h"
#include "DozudOruWidgets/bundle/WidgetSurface.h"
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"
#include "ZazorKit/exchange/WidgetShared.h"

#include <QtCore/QObject>

// The plug-in the widget host loads: the bundle's widgets, each live on the
// exchange folder.
class DozudOruWidgetsPlugin : public QObject, public WidgetProvider {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WidgetProvider_iid)
    Q_INTERFACES(WidgetProvider)
public:
    DozudOruWidgetsPlugin() { ZazorWidgetsBundle::start(WidgetShared::folder()); }

    QStringList kinds() const override
    {
        QStringList all;
        for (const WidgetDescription& widget : ZazorWidgetsBundle::widgets())
            all << widget.kind;
        return all;
    }

    QString displayName(const QString& kind) const override
    {
        const WidgetDescription* widget = ZazorWidgetsBundle::find(kind);
        return widget ? widget->name() : QString();
    }

    QStringList families(const QString& kind) const override
    {
        QStringList names;
        if (const WidgetDescription* widget = ZazorWidgetsBundle::find(kind))
            for (WidgetFamily family : widget->families)
                names << WidgetFamilies::name(family);
        return names;
    }

    QWidget* createWidget(const QString& kind, const QString& family, QWidget* parent) override
    {
        const WidgetDescription* widget = ZazorWidgetsBundle::find(kind);
        const std::optional<WidgetFamily> size = WidgetFamilies::fromName(family);
        if (!widget || !size || !widget->supports(*size))
            return nullptr;
        return new WidgetSurface(*widget, *size, WidgetShared::folder(), parent);
    }
};

#include "DozudOruWidgetsPlugin.moc"
