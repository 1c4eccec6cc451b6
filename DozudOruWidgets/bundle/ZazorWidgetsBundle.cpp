/*
 * Holds the fixed table of widgets and finds one by its kind. Each row joins the function that
 * makes a timeline with the one that builds a face from an entry; next task has its own timeline,
 * and the other four share ZazorProvider's.
 */
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"

#include "DozudOruWidgets/timeline/NextTaskProvider.h"
#include "DozudOruWidgets/timeline/ZazorProvider.h"
#include "DozudOruWidgets/timeline/ZazorWidgetLocale.h"
#include "DozudOruWidgets/views/HabitsWidgetView.h"
#include "DozudOruWidgets/views/NextTaskView.h"
#include "DozudOruWidgets/views/SayWidgetView.h"
#include "DozudOruWidgets/views/TodayWidgetView.h"
#include "DozudOruWidgets/views/VovuvadoWidgetView.h"
#include "ZazorKit/exchange/WidgetShared.h"

namespace ZazorWidgetsBundle {

void start(const std::optional<QString>& folder)
{
    ZazorWidgetLocale::apply(WidgetSnapshot::read(folder));
}

// The list is built at first use and not changed afterwards, so references and pointers to its
// rows stay valid. WidgetSurface relies on this for as long as it lives.
const QList<WidgetDescription>& widgets()
{
    using F = WidgetFamily;
    // The values fill WidgetDescription by position: kind, sizes, name key, description key,
    // timeline, view. The first size is also the fallback in WidgetHost: habits asked for in
    // "medium" comes up in "small". Views for kinds with a single size are not told the size.
    static const QList<WidgetDescription> all{
        {WidgetShared::nextKind, {F::small}, QStringLiteral("widgets.next.name"),
         QStringLiteral("widgets.next.description"),
         [](const QDateTime& now, const Calendar& calendar, const std::optional<QString>& folder) {
             return NextTaskProvider::timeline(now, calendar, folder);
         },
         [](const ZazorEntry& entry, F) -> QWidget* { return new NextTaskView(entry); }},
        {WidgetShared::todayKind, {F::small, F::medium, F::large}, QStringLiteral("widgets.today.name"),
         QStringLiteral("widgets.today.description"), ZazorProvider::timeline,
         [](const ZazorEntry& entry, F family) -> QWidget* { return new TodayWidgetView(entry, family); }},
        {WidgetShared::habitsKind, {F::small}, QStringLiteral("widgets.habits.name"),
         QStringLiteral("widgets.habits.description"), ZazorProvider::timeline,
         [](const ZazorEntry& entry, F) -> QWidget* { return new HabitsWidgetView(entry); }},
        {WidgetShared::vovuvadoKind, {F::small, F::medium, F::large}, QStringLiteral("widgets.vovuvado.name"),
         QStringLiteral("widgets.vovuvado.description"), ZazorProvider::timeline,
         [](const ZazorEntry& entry, F family) -> QWidget* { return new VovuvadoWidgetView(entry, family); }},
        {WidgetShared::sayKind, {F::small, F::medium, F::large}, QStringLiteral("widgets.say.name"),
         QStringLiteral("widgets.say.description"), ZazorProvider::timeline,
         [](const ZazorEntry& entry, F family) -> QWidget* { return new SayWidgetView(entry, family); }},
    };
    return all;
}

// The pointer leads into the static list, so the caller must not delete it. It is null for an
// unknown kind.
const WidgetDescription* find(const QString& kind)
{
    for (const WidgetDescription& widget : widgets())
        if (widget.kind == kind)
            return &widget;
    return nullptr;
}

}  // namespace ZazorWidgetsBundle
