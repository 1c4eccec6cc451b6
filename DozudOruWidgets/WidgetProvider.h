#pragma once

#include <QtCore/QtPlugin>
#include <QtCore/QStringList>

class QWidget;

// What the widget host asks of the widgets plug-in: the kinds it offers and
// a view for one kind.
class WidgetProvider {
public:
    virtual ~WidgetProvider() = default;
    virtual QStringList kinds() const = 0;
    virtual QWidget* createWidget(const QString& kind, QWidget* parent) = 0;
};

#define WidgetProvider_iid "app.zazor.client.WidgetProvider/1"
Q_DECLARE_INTERFACE(WidgetProvider, WidgetProvider_iid)
