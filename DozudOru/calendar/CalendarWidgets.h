#pragma once

#include <QtCore/QString>

class QLayout;
class QToolButton;
class QWidget;

// Small pieces the calendar's screens share.
namespace CalendarWidgets {

// Takes every item out of the layout; its widgets go at once from their
// parent and are deleted later, since one of them may be sending the signal
// that rebuilds the layout.
void clear(QLayout* layout);

}  // namespace CalendarWidgets
