#include "DozudOruWidgets/WidgetProvider.h"

#include <QtCore/QObject>
#include <QtWidgets/QLabel>

// The plug-in the widget host loads.
class DozudOruWidgetsPlugin : public QObject, public WidgetProvider {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WidgetProvider_iid)
    Q_INTERFACES(WidgetProvider)
public:
    QStringList kinds() const override { return {}; }
    QWidget* createWidget(const QString& kind, QWidget* parent) override
    {
        auto* label = new QLabel(kind, parent);
        label->setObjectName(kind);
        return label;
    }
};

#include "DozudOruWidgetsPlugin.moc"
