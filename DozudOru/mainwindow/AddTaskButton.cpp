/*
 * A click only sets the router's quick-add flag; the button itself opens nothing.
 */
#include "DozudOru/mainwindow/AddTaskButton.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Calendar.h"

AddTaskButton::AddTaskButton(AppData& data, QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("global.addTask"));
    setIcon(SymbolTable::icon(u"plus", Theme::text()));
    setAccessibleName(L10n::Calendar::New::addTask());
    setToolTip(L10n::Calendar::New::addTask());
    setAutoRaise(true);
    // The click goes through a guarded pointer, so a button that outlives the data does nothing
    // instead of reaching a destroyed object.
    QPointer<AppData> target(&data);
    connect(this, &QToolButton::clicked, this, [target] {
        if (target)
            target->router().setShowsQuickAdd(true);
    });
}
