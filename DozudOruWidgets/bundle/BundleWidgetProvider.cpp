/*
 * Answers the host's questions from the bundle's list of descriptions, turning size names into
 * WidgetFamily values and back. An unknown kind gives an empty name, no sizes and no widget.
 */
#include "DozudOruWidgets/bundle/BundleWidgetProvider.h"

#include "DozudOruWidgets/bundle/WidgetSurface.h"
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"
#include "ZazorKit/exchange/WidgetShared.h"

QStringList BundleWidgetProvider::kinds() const
{
    QStringList all;
    for (const WidgetDescription& widget : ZazorWidgetsBundle::widgets())
        all << widget.kind;
    return all;
}

QString BundleWidgetProvider::displayName(const QString& kind) const
{
    const WidgetDescription* widget = ZazorWidgetsBundle::find(kind);
    return widget ? widget->name() : QString();
}

QStringList BundleWidgetProvider::families(const QString& kind) const
{
    QStringList names;
    if (const WidgetDescription* widget = ZazorWidgetsBundle::find(kind))
        for (WidgetFamily family : widget->families)
            names << WidgetFamilies::name(family);
    // Keeps the description's order, which matters: WidgetHost takes the first size when the one
    // asked for is not offered.
    return names;
}

QWidget* BundleWidgetProvider::createWidget(const QString& kind, const QString& family, QWidget* parent)
{
    const WidgetDescription* widget = ZazorWidgetsBundle::find(kind);
    const std::optional<WidgetFamily> size = WidgetFamilies::fromName(family);
    // The size is checked before it is read, and a known size the kind does not offer is refused
    // too.
    if (!widget || !size || !widget->supports(*size))
        return nullptr;
    // The surface keeps a reference to the description, which holds because the bundle's list is
    // static.
    return new WidgetSurface(*widget, *size, WidgetShared::folder(), parent);
}
