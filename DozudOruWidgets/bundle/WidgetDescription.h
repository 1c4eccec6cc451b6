#pragma once

#include "DozudOruWidgets/timeline/ZazorTimeline.h"
#include "DozudOruWidgets/views/WidgetFamily.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QWidget;

// One widget the host can show: its kind, sizes, names, how its timeline
// is made and how one entry is drawn.
struct WidgetDescription {
    QString kind;
    QList<WidgetFamily> families;
    QString nameKey;
    QString descriptionKey;
    std::function<ZazorTimeline(const QDateTime& now, const Calendar& calendar, const std::optional<QString>& folder)>
        timeline;
    std::function<QWidget*(const ZazorEntry& entry, WidgetFamily family)> view;

    QString name() const;
    QString description() const;
    bool supports(WidgetFamily family) const { return families.contains(family); }
};
