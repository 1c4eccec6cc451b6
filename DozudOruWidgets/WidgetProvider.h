#pragma once

#include <QtCore/QtPlugin>
#include <QtCore/QStringList>

class QWidget;

// What the widget host asks of the widgets plug-in: the kinds it offers,
// their names and sizes ("small", "medium", "large"), and a live widget of
// one kind in one size.
class WidgetProvider {
public:
    virtual ~WidgetProvider() = default;
    virtual QStringList kinds() const = 0;
    virtual QString displayName(const QString& kind) const = 0;
    virtual QStringList families(const QString& kind) const = 0;
    // Null for a kind or size the plug-in does not have.
    virtual QWidget* createWidget(const QString& kind, const QString& family, QWidget* parent) = 0;
};

#define WidgetProvider_iid "app.zazor.client.WidgetProvider/2"
Q_DECLARE_INTERFACE(WidgetProvider, WidgetProvider_iid)
