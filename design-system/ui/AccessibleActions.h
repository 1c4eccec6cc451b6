#pragma once

#include "design-system/ui/AccessibleAction.h"

#include <QtCore/QList>

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QWidget;

// Gives widgets, or the rows of a list, named actions that only assistive
// technologies offer. The actions are asked for each time they are read,
// so they follow the language and the row's place. Set them before a
// screen reader first reads the widget: its interface is made once.
namespace AccessibleActions {

using Actions = std::function<QList<AccessibleAction>()>;
using RowActions = std::function<QList<AccessibleAction>(const QModelIndex& row)>;

// The widget's own actions, beside those every widget has.
void set(QWidget* widget, Actions actions);
// The actions of each row of a list (its first column); a screen reader
// then sees the list as a list of items read by their accessible text.
void setRows(QAbstractItemView* view, RowActions actions);

// What a widget or a row offers now (none where nothing was set).
QList<AccessibleAction> of(const QWidget* widget);
QList<AccessibleAction> ofRow(const QAbstractItemView* view, const QModelIndex& row);

// Runs the action of that name; false when there is none.
bool run(const QList<AccessibleAction>& actions, const QString& name);

} // namespace AccessibleActions
